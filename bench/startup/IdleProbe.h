// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Ends a start-up measurement at the moment a user could use the window:
// the window has been shown, exposed and painted, and the event loop has
// nothing left to do (it is about to wait for input). The process then
// leaves at once, so that what is timed is the start-up alone.
//
// With --phases, each step of the start-up prints its time since the
// process began, in milliseconds, and the resident memory then, on standard
// error; with --maps, where the resident memory sits at the end.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace startup_probe {

// Milliseconds since the process started, from the kernel's own record.
inline double SinceProcessStart()
{
    std::ifstream stat("/proc/self/stat");
    std::string field;
    for (int i = 0; i < 22 && stat >> field; ++i) {
    }
    const double startTicks = std::stod(field);
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double now = boot.tv_sec * 1e3 + boot.tv_nsec / 1e6;
    return now - startTicks * 1e3 / double(sysconf(_SC_CLK_TCK));
}

// The resident set now, in KiB.
inline long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            break;
        }
        status.ignore(1 << 12, '\n');
    }
    return value;
}

inline bool g_phases = false;
inline bool g_maps = false;

// With --maps, where the resident memory sits when the loop is idle: the
// resident KiB of every mapped file (anonymous memory and the heap as one
// line each), largest first, on standard error.
inline void PrintResidentByMapping()
{
    std::ifstream smaps("/proc/self/smaps");
    std::map<std::string, long> byName;
    std::string line, name;
    while (std::getline(smaps, line)) {
        if (line.empty())
            continue;
        if (std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < line.find(' ')) {
            // "start-end perms offset dev inode   [path]"
            std::istringstream fields(line);
            std::string skip;
            for (int i = 0; i < 5; ++i)
                fields >> skip;
            std::getline(fields >> std::ws, name);
            if (name.empty())
                name = "[anonymous]";
        } else if (line.rfind("Rss:", 0) == 0) {
            byName[name] += std::stol(line.substr(4));
        }
    }
    std::vector<std::pair<long, std::string>> sorted;
    for (const auto& [mapping, kib] : byName)
        sorted.emplace_back(kib, mapping);
    std::sort(sorted.rbegin(), sorted.rend());
    for (const auto& [kib, mapping] : sorted)
        if (kib > 0)
            std::fprintf(stderr, "%8ld KiB  %s\n", kib, mapping.c_str());
}

inline void Phase(const char* name)
{
    if (g_phases)
        std::fprintf(stderr, "%-28s %8.1f ms %8ld KiB\n", name, SinceProcessStart(), ResidentKiB());
}

class IdleProbe : public QObject {
public:
    explicit IdleProbe(QWidget* window)
        : window_(window)
    {
        window->installEventFilter(this);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (painted_) {
                Phase("event loop idle");
                if (g_maps)
                    PrintResidentByMapping();
                std::fflush(stderr);
                _exit(0);
            }
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            Phase("first frame painted");
        }
        return false;
    }

private:
    QWidget* window_;
    bool painted_ = false;
};

inline void ParseArguments(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--phases")
            g_phases = true;
        else if (std::string(argv[i]) == "--maps")
            g_maps = true;
}

} // namespace startup_probe
