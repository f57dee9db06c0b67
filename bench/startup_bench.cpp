// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of whole processes, for Veltara and for a baseline Qt program run
// alternately in one session so that both see the same machine:
//   - mapped: from starting the program to its main window appearing;
//   - shown: to the window's first frame painted, i.e. drawing has covered
//     nearly all of it (the X Damage extension reports every drawing on the
//     screen). A program may map its window before it has loaded a single
//     font, so "shown" is the figure that compares like with like;
//   - the processor time the program had used by then (all its threads, from
//     the scheduler's own account): steadier than the clock on a busy machine,
//     and blind to waiting on the X server or the disk;
//   - the peak memory (VmHWM) once it is up.
// Prints medians and the ratios.
//
//   startup_bench RUNS PROGRAM BASELINE     (needs DISPLAY; ./dev bench runs it under Xvfb)

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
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

// The goals, as ratios to the baseline: the window's first frame painted, the
// processor time to it, and the peak memory. The window mapped has none: a
// program can map an empty window early, so that figure is shown for reading
// beside the others, not judged.
constexpr double kShownGoal = 1.1;
constexpr double kCpuGoal = 1.1;
constexpr double kMemoryGoal = 1.1;
constexpr auto kShowTimeout = std::chrono::seconds(20);
// The share of the window that drawing must have covered to count as shown.
constexpr double kPaintedShare = 0.9;
// After the first frame: a moment for what the program does next, before the
// peak memory is read.
constexpr auto kSettle = std::chrono::milliseconds(500);

struct Sample {
  double mappedMs;
  double shownMs;
  double cpuMs;
  long peakKiB;
};

struct Watch {
  Display* display;
  int damageEvent;  // the event code of XDamageNotify
};

long PeakKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

// The processor time of every thread of `pid` so far: the first field of each
// thread's schedstat, in nanoseconds.
double CpuMs(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  double nanoseconds = 0;
  if (DIR* folder = opendir(tasks.c_str())) {
    while (const dirent* entry = readdir(folder)) {
      if (entry->d_name[0] == '.') continue;
      std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
      double onCpu = 0;
      if (schedstat >> onCpu) nanoseconds += onCpu;
    }
    closedir(folder);
  }
  return nanoseconds / 1e6;
}

// Which pixels of the window drawing has reached so far.
class Coverage {
 public:
  explicit Coverage(const XWindowAttributes& window)
      : x_(window.x), y_(window.y), width_(window.width), height_(window.height),
        painted_(static_cast<std::size_t>(width_) * height_, false) {}

  void add(const XRectangle& area) {
    const int left = std::max<int>(area.x, x_), right = std::min<int>(area.x + area.width, x_ + width_);
    const int top = std::max<int>(area.y, y_), bottom = std::min<int>(area.y + area.height, y_ + height_);
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        auto pixel = painted_.begin() + (static_cast<std::size_t>(y - y_) * width_ + (x - x_));
        if (!*pixel) *pixel = true, ++count_;
      }
  }
  bool nearlyFull() const { return count_ >= kPaintedShare * static_cast<double>(painted_.size()); }

 private:
  int x_, y_, width_, height_;
  std::vector<bool> painted_;
  std::size_t count_ = 0;
};

// Follows the screen until the program's window is mapped and then painted.
bool WaitUntilShown(const Watch& screen, Clock::time_point deadline, Clock::time_point& mapped,
                    Clock::time_point& shown) {
  std::optional<Coverage> coverage;
  while (Clock::now() < deadline) {
    while (XPending(screen.display)) {
      XEvent event;
      XNextEvent(screen.display, &event);
      if (event.type == MapNotify && !event.xmap.override_redirect && !coverage) {
        mapped = Clock::now();
        XWindowAttributes attributes;
        XGetWindowAttributes(screen.display, event.xmap.window, &attributes);
        coverage.emplace(attributes);
      } else if (event.type == screen.damageEvent + XDamageNotify && coverage) {
        coverage->add(reinterpret_cast<const XDamageNotifyEvent&>(event).area);
        if (coverage->nearlyFull()) {
          shown = Clock::now();
          return true;
        }
      }
    }
    pollfd fd{ConnectionNumber(screen.display), POLLIN, 0};
    poll(&fd, 1, 50);
  }
  return false;
}

std::optional<Sample> RunOnce(const Watch& screen, const char* program) {
  XSync(screen.display, True);  // drop events of earlier runs
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  Clock::time_point mapped, shown;
  const bool ok = WaitUntilShown(screen, start + kShowTimeout, mapped, shown);
  const double cpuMs = CpuMs(pid);
  std::this_thread::sleep_for(kSettle);
  const long peak = PeakKiB(pid);
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  if (!ok) return std::nullopt;
  auto ms = [start](Clock::time_point t) { return std::chrono::duration<double, std::milli>(t - start).count(); };
  return Sample{ms(mapped), ms(shown), cpuMs, peak};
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
  int damageError = 0;
  Watch screen{display, 0};
  if (!XDamageQueryExtension(display, &screen.damageEvent, &damageError)) {
    std::fprintf(stderr, "startup_bench: the X server has no Damage extension\n");
    return 69;
  }
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  // Drawing into any window shows as damage to the root: the whole screen.
  XDamageCreate(display, root, XDamageReportRawRectangles);

  std::vector<double> mappedMs[2], shownMs[2], cpuMs[2];
  std::vector<long> peaks[2];
  for (int run = 0; run < runs; ++run) {
    // Alternate which goes first, so neither always meets a warmer cache.
    for (int k = 0; k < 2; ++k) {
      const int which = (run + k) % 2;
      const std::optional<Sample> sample = RunOnce(screen, programs[which]);
      if (!sample) {
        std::fprintf(stderr, "startup_bench: %s showed no painted window\n", programs[which]);
        return 1;
      }
      mappedMs[which].push_back(sample->mappedMs);
      shownMs[which].push_back(sample->shownMs);
      cpuMs[which].push_back(sample->cpuMs);
      peaks[which].push_back(sample->peakKiB);
    }
  }
  XCloseDisplay(display);

  std::printf("start-up, medians of %d runs each       mapped      shown  CPU to shown   peak memory\n", runs);
  for (int which = 0; which < 2; ++which) {
    std::printf("  %-34s %8.1f ms %8.1f ms %10.1f ms %8.1f MiB\n", programs[which], Median(mappedMs[which]),
                Median(shownMs[which]), Median(cpuMs[which]), Median(peaks[which]) / 1024.0);
  }
  const double mappedRatio = Median(mappedMs[0]) / Median(mappedMs[1]);
  const double shownRatio = Median(shownMs[0]) / Median(shownMs[1]);
  const double cpuRatio = Median(cpuMs[0]) / Median(cpuMs[1]);
  const double memoryRatio = static_cast<double>(Median(peaks[0])) / static_cast<double>(Median(peaks[1]));
  auto verdict = [](double ratio, double goal) { return ratio <= goal ? "met" : "NOT met"; };
  std::printf("ratio to the window shown:  %.2f (goal <= %.1f: %s)\n", shownRatio, kShownGoal,
              verdict(shownRatio, kShownGoal));
  std::printf("ratio CPU to shown:         %.2f (goal <= %.1f: %s; the figure to trust on a busy machine)\n",
              cpuRatio, kCpuGoal, verdict(cpuRatio, kCpuGoal));
  std::printf("ratio to the window mapped: %.2f (no goal)\n", mappedRatio);
  std::printf("ratio peak memory:          %.2f (goal <= %.1f: %s)\n", memoryRatio, kMemoryGoal,
              verdict(memoryRatio, kMemoryGoal));
  return 0;
}
