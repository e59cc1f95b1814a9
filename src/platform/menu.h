// A frame window's menu bar and accelerator table, as the program hands them over.
#pragma once

#include <span>
#include <string_view>

namespace vemo {

struct MenuItem {
  int id;                 // command id; 0 for a separator
  std::string_view text;  // "~" marks the mnemonic letter
};

struct PullDown {
  std::string_view text;
  std::span<const MenuItem> items;
};

enum class VirtualKey { F1, F3, F5, F6, F7, F8, F9, F10, F11, F12 };

struct Accelerator {
  VirtualKey key;
  int command;
};

}  // namespace vemo
