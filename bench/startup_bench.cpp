// Start-up of whole processes: the time from starting a program to its main
// window being mapped on the X display, and the peak memory (VmHWM) once it is
// up, for Veltara and for a minimal Qt Widgets program, run alternately in one
// session so that both see the same machine. Prints medians and the ratios.
//
//   startup_bench RUNS PROGRAM BASELINE     (needs DISPLAY; ./dev bench runs it under Xvfb)

#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kGoal = 1.3;
constexpr auto kMapTimeout = std::chrono::seconds(20);
// After the window appears: time for the first paint, which is part of being
// shown, before the peak memory is read.
constexpr auto kSettle = std::chrono::milliseconds(500);

struct Sample {
  double milliseconds;
  long peakKiB;
};

long PeakKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

// Waits for the next window that a client maps as a normal (managed) window.
bool WaitForMap(Display* display, Clock::time_point deadline) {
  while (Clock::now() < deadline) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && !event.xmap.override_redirect) return true;
    }
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, 50);
  }
  return false;
}

std::optional<Sample> RunOnce(Display* display, const char* program) {
  XSync(display, True);  // drop events of earlier runs
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  const bool mapped = WaitForMap(display, start + kMapTimeout);
  const Clock::time_point shown = Clock::now();
  std::this_thread::sleep_for(kSettle);
  const long peak = PeakKiB(pid);
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  if (!mapped) return std::nullopt;
  return Sample{std::chrono::duration<double, std::milli>(shown - start).count(), peak};
}

template <typename T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s RUNS PROGRAM BASELINE\n", argv[0]);
    return 64;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  const char* programs[2] = {argv[2], argv[3]};
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "startup_bench: cannot open the X display\n");
    return 69;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

  std::vector<double> times[2];
  std::vector<long> peaks[2];
  for (int run = 0; run < runs; ++run) {
    // Alternate which goes first, so neither always meets a warmer cache.
    for (int k = 0; k < 2; ++k) {
      const int which = (run + k) % 2;
      const std::optional<Sample> sample = RunOnce(display, programs[which]);
      if (!sample) {
        std::fprintf(stderr, "startup_bench: %s showed no window\n", programs[which]);
        return 1;
      }
      times[which].push_back(sample->milliseconds);
      peaks[which].push_back(sample->peakKiB);
    }
  }
  XCloseDisplay(display);

  const double time[2] = {Median(times[0]), Median(times[1])};
  const long peak[2] = {Median(peaks[0]), Median(peaks[1])};
  std::printf("start-up to the window shown, medians of %d runs each\n", runs);
  for (int which = 0; which < 2; ++which) {
    std::printf("  %-40s %8.1f ms %8.1f MiB peak\n", programs[which], time[which], peak[which] / 1024.0);
  }
  const double timeRatio = time[0] / time[1];
  const double memoryRatio = static_cast<double>(peak[0]) / static_cast<double>(peak[1]);
  std::printf("ratio time:   %.2f (goal <= %.1f: %s)\n", timeRatio, kGoal, timeRatio <= kGoal ? "met" : "NOT met");
  std::printf("ratio memory: %.2f (goal <= %.1f: %s)\n", memoryRatio, kGoal,
              memoryRatio <= kGoal ? "met" : "NOT met");
  return 0;
}
