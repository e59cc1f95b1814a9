// Dialog 901's check boxes, one per program option.
#pragma once

namespace vemo {

inline constexpr int ConfirmLearningBox = 769;
inline constexpr int EpsilonDividedBox = 770;
inline constexpr int CreateBackupsBox = 771;
inline constexpr int SymbolsReadOnlyBox = 772;

}  // namespace vemo
