// roundtrip: how long one cache line takes to go from one core to another and back, the cost each
// hand-over between the reader's and the evaluation's threads pays. Two threads pass a counter to
// each other through one cache line; run it on two cores (taskset -c A,B roundtrip), and each
// thread keeps one of them busy. Prints the median of seven rounds in nanoseconds per round trip.
//
//   roundtrip [ROUND_TRIPS]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

struct alignas(64) tLine {
  std::atomic<long> Value{0};
};

double NanosecondsPerRoundTrip(long trips) {
  tLine line;
  std::thread other([&] {
    for (long i = 0; i < trips; ++i) {
      while (line.Value.load(std::memory_order_acquire) != 2 * i + 1) {
      }
      line.Value.store(2 * i + 2, std::memory_order_release);
    }
  });
  const auto start = std::chrono::steady_clock::now();
  for (long i = 0; i < trips; ++i) {
    line.Value.store(2 * i + 1, std::memory_order_release);
    while (line.Value.load(std::memory_order_acquire) != 2 * i + 2) {
    }
  }
  const auto end = std::chrono::steady_clock::now();
  other.join();
  return std::chrono::duration<double, std::nano>(end - start).count() / static_cast<double>(trips);
}

}  // namespace

int main(int argc, char** argv) {
  const long trips = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 200000;
  if (trips <= 0) {
    std::fprintf(stderr, "usage: roundtrip [ROUND_TRIPS]\n");
    return 2;
  }
  std::vector<double> rounds;
  for (int i = 0; i < 7; ++i) rounds.push_back(NanosecondsPerRoundTrip(trips));
  std::sort(rounds.begin(), rounds.end());
  std::printf("%.0f\n", rounds[rounds.size() / 2]);
  return 0;
}
