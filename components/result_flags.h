#pragma once
// Process-wide flags the input side, the dispatch and the result side share.

namespace vnl {

// The repayment method shown by the loan summary and the detail table: 0 = equal
// principal (等额本金), 1 = equal installment (等额本息). Whichever of the two the user
// switched last decides what the other shows when its tab is opened.
inline int _debj_ = 0;

// 1 from the detail table's construction until the first calculation starts: until then
// its rows show no amounts at all, not even "--".
inline int ff = 0;

// True until the first accepted calculation runs: until then the result panel is closed
// and the window narrow, so the first request opens them before it calculates.
inline bool f = true;

}  // namespace vnl
