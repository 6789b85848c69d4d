// SPDX-License-Identifier: MIT
#pragma once
// The clock and the event watch shared by the two start-up twins.
//
// Times are milliseconds since the process began. bench/startup.sh says
// when it launched the twin, to the microsecond; run by hand, a twin takes
// the kernel's note of its start, which is only to a clock tick (10 ms
// here). When main was reached is reported too, so that the time after it
// can be told from the loading of the libraries before it.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <malloc.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

namespace StartupProbe {

inline double nowMs(clockid_t clock = CLOCK_BOOTTIME)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The process start on the boot-time clock, at tick resolution: field 22
// of /proc/self/stat. The name in field 2 may hold spaces, hence the search
// for its closing parenthesis.
inline double kernelStartMs()
{
    std::ifstream in("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    return double(std::stoull(field)) * 1e3 / double(sysconf(_SC_CLK_TCK));
}

// STARTUP_EXIT_AT=paint ends the program once its first paint is done, for
// a profile of the start-up alone; =end skips the clean-up after the
// report, so that a heap profiler reports what lived at the end as not
// freed.
inline bool exitAt(const char *moment)
{
    const char *at = std::getenv("STARTUP_EXIT_AT");
    return at && std::string(at) == moment;
}

// With STARTUP_MEMORY_MAPS set to a folder, the memory map at a moment is
// copied there as <moment>.<pid>.smaps, and what malloc holds as
// <moment>.<pid>.malloc, for bench/startup-profile.sh.
inline void saveMemoryMap(const char *moment)
{
    const char *folder = std::getenv("STARTUP_MEMORY_MAPS");
    if (!folder || !*folder)
        return;
    const std::string stem = std::string(folder) + "/" + moment + "." + std::to_string(getpid());
    std::ifstream in("/proc/self/smaps");
    std::ofstream(stem + ".smaps") << in.rdbuf();
    const struct mallinfo2 info = mallinfo2();
    std::ofstream(stem + ".malloc") << "in_use " << info.uordblks + info.hblkhd << "\nheap_free " << info.fordblks
                                    << "\nheap " << info.arena << "\nmapped " << info.hblkhd << "\n";
}

class TClock
{
public:
    // To be made first thing in main. STARTUP_LAUNCHED_US: the launch on
    // the real-time clock, in microseconds.
    TClock()
    {
        if (const char *launched = std::getenv("STARTUP_LAUNCHED_US"); launched && *launched) {
            Clock = CLOCK_REALTIME;
            Start = std::stod(launched) / 1e3;
        } else {
            Start = kernelStartMs();
        }
        MainMs = Since();
    }

    double Since() const { return nowMs(Clock) - Start; }

    clockid_t Clock = CLOCK_BOOTTIME;
    double Start;
    double MainMs;
};

// Notes the first paint of the main window or any of its controls, and the
// first show of the window WatchShow accepts. Calls OnDone once both came.
class TWatch : public QObject
{
public:
    explicit TWatch(const TClock &clock) : FClock(clock) {}

    std::function<QWidget *()> MainWindow;
    std::function<bool(QObject *)> WatchShow; // null: the paint is all
    std::function<void()> OnDone;

    double FirstPaint = -1;
    double Shown = -1;
    // The shown window's own first paint.
    double ShownPaint = -1;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            QWidget *window = static_cast<QWidget *>(watched)->window();
            if (FirstPaint < 0 && MainWindow && window == MainWindow()) {
                FirstPaint = FClock.Since();
                saveMemoryMap("paint");
                if (exitAt("paint"))
                    QTimer::singleShot(0, [] { std::_Exit(0); });
                check();
            } else if (Shown >= 0 && ShownPaint < 0 && WatchShow && WatchShow(window)) {
                ShownPaint = FClock.Since();
            }
        } else if (event->type() == QEvent::Show && Shown < 0 && WatchShow && WatchShow(watched)) {
            Shown = FClock.Since();
            check();
        }
        return false;
    }

private:
    void check()
    {
        if (FirstPaint >= 0 && (!WatchShow || Shown >= 0) && OnDone) {
            auto done = std::move(OnDone);
            OnDone = nullptr;
            done();
        }
    }

    const TClock &FClock;
};

// What is left to paint after the last watched event is given this long
// before the program ends, so that the peak memory includes it.
constexpr int SettleMs = 250;

inline long maxRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One line: first_paint_ms shown_ms maxrss_kb main_ms shown_paint_ms,
// a dash for what this program does not have.
inline void report(const TClock &clock, const TWatch &watch)
{
    saveMemoryMap("end");
    const auto field = [](double ms) { return ms < 0 ? std::string("-") : std::to_string(ms); };
    std::printf("%s %s %ld %s %s\n", field(watch.FirstPaint).c_str(),
                watch.WatchShow ? field(watch.Shown).c_str() : "-", maxRssKb(), field(clock.MainMs).c_str(),
                watch.WatchShow ? field(watch.ShownPaint).c_str() : "-");
    std::fflush(stdout);
    if (exitAt("end"))
        std::_Exit(0);
}

// A start-up that never gets there ends the run with what was seen.
inline void armWatchdog(const TClock &clock, const TWatch &watch)
{
    QTimer::singleShot(30000, QCoreApplication::instance(), [&clock, &watch] {
        report(clock, watch);
        std::_Exit(2);
    });
}

} // namespace StartupProbe
