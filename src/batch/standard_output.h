// vemo-batch's standard output, through a buffer of its own: a write the system refuses (a
// full disk, a closed descriptor) is kept with its reason, so that the run can fail with it
// where std::cout would lose both.
#pragma once

#include <array>
#include <streambuf>

namespace vemo {

class StandardOutput final : public std::streambuf {
 public:
  explicit StandardOutput(int descriptor);

  // Writes what the buffer holds; 0 when every byte reached the descriptor, otherwise the
  // errno of the first write refused. From that write on nothing more is written and the
  // streams over this buffer fail, so that a run can stop producing output no one gets.
  int Flush();

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool Drain();

  const int descriptor_;
  int error_ = 0;
  std::array<char, 1 << 16> buffer_;
};

}  // namespace vemo
