#pragma once

#include <atomic>
#include <climits>

/// Decides which calls of one function are refused. Any thread may use it.
class Refusal {
 public:
  Refusal& operator=(const Refusal& other) {
    Between(other.first, other.last);
    return *this;
  }

  /// Each counts calls from now on, the next being the first.
  void Only(int nth) { Between(nth, nth); }
  void From(int nth) { Between(nth, INT_MAX); }
  void Never() { Between(0, 0); }

  /// Counts a call, and answers whether it is refused.
  bool Strikes() {
    // Relaxed, or the thread sanitizer would take every call for a synchronisation.
    const int call = calls.fetch_add(1, kRelaxed) + 1;
    return call >= first.load(kRelaxed) && call <= last.load(kRelaxed);
  }

  int Calls() const { return calls.load(kRelaxed); }
  bool HasStruck() const { return first != 0 && Calls() >= first; }

 private:
  static constexpr auto kRelaxed = std::memory_order_relaxed;

  void Between(int firstRefused, int lastRefused) {
    last = 0;
    calls = 0;
    first = firstRefused;
    last = lastRefused;
  }

  std::atomic<int> calls = 0;
  std::atomic<int> first = 0;
  std::atomic<int> last = 0;
};
