// The check boxes of the Options dialog (901), one per program option.
#pragma once

namespace vemo {

inline constexpr int ConfirmLearningBox = 769;
inline constexpr int EpsilonDividedBox = 770;
inline constexpr int CreateBackupsBox = 771;
inline constexpr int SymbolsReadOnlyBox = 772;

}  // namespace vemo
