// The real program under an X server of its own (Xvfb), with the rate feed on loopback:
//
//   start-up       from the program's start to the input panel painted (its header
//                  colour at window (420, 45) on the screen), with the feed answering,
//                  with the feed's port closed, and for comparison a minimal Qt window
//                  of the same size and colour (this program with --minimal-window);
//                  the runs of the three kinds alternate; median and fastest printed
//   idle           wake-ups (context switches of all its threads) and CPU time over
//                  --idle-seconds with nothing focused and nothing moving, then over
//                  10 seconds with the area field focused (its caret blinking)
//   memory         peak memory (VmHWM) of the program after a 360-month combination
//                  loan (both parts over 30 years) is calculated through the pointer and
//                  keyboard and its detail table is opened with every month expanded
//
// The screen is read with XGetImage, so that the program needs no hook of its own.
// Needs Xvfb and xdotool (scripts/install-deps).
//
// run: build/bench/desktop_bench [--runs N] [--idle-seconds S] [--memory 0|1] [--program PATH]
#include <QApplication>
#include <QWidget>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/proc_status.h"

// Last: Xlib's macros (Bool, Status, None) clash with Qt's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 706, kHeight = 448;
constexpr unsigned long kHeader = 0xECF2DF;
constexpr int kHeaderX = 420, kHeaderY = 45;
// The commercial form's area field, in window pixels.
constexpr int kAreaX = 358, kAreaY = 190;
// A feed the program takes (and caches), with an empty note: a note would scroll its
// ticker every frame.
const char kFeed[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><lv>"
    "<sy><p start=\"2007.7.21\"><l lv1=\"7.02\" lv2=\"7.38\" lv35=\"7.20\"/></p>"
    "<p start=\"2007.8.22\"><l lv1=\"7.20\" lv2=\"7.56\" lv35=\"7.38\"/>"
    "<l lv1=\"6.12\" lv2=\"6.43\" lv35=\"6.27\"/></p></sy>"
    "<gjj><p start=\"2007.8.22\"><l lv1=\"4.59\" lv2=\"5.04\"/></p></gjj>"
    "<note title=\"\"/></lv>";

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

pid_t spawn(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env) {
    std::map<std::string, std::string> all;
    for (char** e = environ; *e; ++e) {
        std::string kv(*e);
        const auto eq = kv.find('=');
        if (eq != std::string::npos) all[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    for (const char* gone : {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS"}) all.erase(gone);
    for (const auto& [k, v] : env) all[k] = v;
    std::vector<std::string> envStrings;
    for (const auto& [k, v] : all) envStrings.push_back(k + "=" + v);
    std::vector<char*> envp, args;
    for (auto& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> argCopy = argv;
    for (auto& s : argCopy) args.push_back(s.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void end(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 300; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// A loopback HTTP server answering every request with the feed, or a port that
// refuses connections.
class Feed {
public:
    explicit Feed(bool answering) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        if (!answering) {
            close(fd_);  // nobody listens there now
            fd_ = -1;
            return;
        }
        listen(fd_, 8);
        thread_ = std::thread([this] { serve(); });
    }
    ~Feed() {
        if (fd_ < 0) return;
        stop_ = true;
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    int port() const { return port_; }

private:
    void serve() {
        while (!stop_) {
            int c = accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            std::string request;
            char buf[2048];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = read(c, buf, sizeof buf);
                if (n <= 0) break;
                request.append(buf, static_cast<std::size_t>(n));
            }
            std::ostringstream out;
            out << "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " << (sizeof kFeed - 1)
                << "\r\nConnection: close\r\n\r\n"
                << kFeed;
            const std::string reply = out.str();
            [[maybe_unused]] ssize_t w = write(c, reply.data(), reply.size());
            close(c);
        }
    }
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

struct XServer {
    std::string display;
    pid_t xvfb = -1, tray = -1;
    Display* dpy = nullptr;

    XServer() {
        for (int n = 90; n < 200; ++n) {
            if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
                !std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) {
                display = ":" + std::to_string(n);
                break;
            }
        }
        xvfb = spawn({"Xvfb", display, "-screen", "0", "1280x800x24", "-br", "-nolisten", "tcp"}, {});
        const auto t0 = Clock::now();
        while (!dpy && msSince(t0) < 10000) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            dpy = XOpenDisplay(display.c_str());
        }
        if (!dpy) return;
        // The program's tray icon has a notification area to go to, as on a desktop.
        if (std::filesystem::exists("/usr/bin/trayer")) {
            tray = spawn({"trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "24",
                          "--SetDockType", "true"},
                         {{"DISPLAY", display}});
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    }
    ~XServer() {
        if (dpy) XCloseDisplay(dpy);
        end(tray);
        end(xvfb);
    }

    // The top-left corner of the mapped 706 x 448 window, if there is one.
    std::optional<std::pair<int, int>> window() {
        Window root = DefaultRootWindow(dpy), parent, *children = nullptr;
        unsigned int n = 0;
        std::optional<std::pair<int, int>> found;
        if (!XQueryTree(dpy, root, &root, &parent, &children, &n)) return found;
        for (unsigned int i = n; i-- > 0 && !found;) {
            XWindowAttributes a;
            if (XGetWindowAttributes(dpy, children[i], &a) && a.map_state == IsViewable && a.width == kWidth &&
                a.height == kHeight)
                found = std::pair(a.x, a.y);
        }
        if (children) XFree(children);
        return found;
    }

    unsigned long pixel(int x, int y) {
        XImage* image = XGetImage(dpy, DefaultRootWindow(dpy), x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) return 0;
        const unsigned long p = XGetPixel(image, 0, 0) & 0xFFFFFF;
        XDestroyImage(image);
        return p;
    }

    // The pixels of a window rectangle, one 0xRRGGBB each, row by row.
    std::vector<unsigned long> pixels(int x, int y, int w, int h) {
        std::vector<unsigned long> out;
        XImage* image = XGetImage(dpy, DefaultRootWindow(dpy), x, y, w, h, AllPlanes, ZPixmap);
        if (!image) return out;
        out.reserve(static_cast<std::size_t>(w) * h);
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) out.push_back(XGetPixel(image, i, j) & 0xFFFFFF);
        XDestroyImage(image);
        return out;
    }

    // Milliseconds from t0 until the window shows the panel's header, or -1.
    double waitForPanel(Clock::time_point t0, double timeoutMs = 15000) {
        while (msSince(t0) < timeoutMs) {
            if (auto w = window(); w && pixel(w->first + kHeaderX, w->second + kHeaderY) == kHeader) return msSince(t0);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return -1;
    }
};

// A private home for one start of the program: settings, cache and runtime directory.
struct Home {
    std::string dir;
    explicit Home(int port) {
        char tmpl[] = "/tmp/loancalc-bench-XXXXXX";
        dir = mkdtemp(tmpl);
        std::filesystem::create_directories(dir + "/config/loancalc");
        std::filesystem::create_directories(dir + "/run");
        chmod((dir + "/run").c_str(), 0700);
        std::ofstream(dir + "/config/loancalc/settings.ini") << "[rates]\nfeedHost=http://127.0.0.1:" << port << "\n";
    }
    ~Home() { std::filesystem::remove_all(dir); }
    std::map<std::string, std::string> env(const std::string& display) const {
        return {{"DISPLAY", display},
                {"HOME", dir},
                {"XDG_CONFIG_HOME", dir + "/config"},
                {"XDG_DATA_HOME", dir + "/data"},
                {"XDG_CACHE_HOME", dir + "/cache"},
                {"XDG_RUNTIME_DIR", dir + "/run"}};
    }
};

struct Usage {
    std::map<std::string, long long> switches;  // voluntary and involuntary, by thread
    double cpuSeconds = 0;
};

Usage usageOf(pid_t pid) {
    Usage u;
    const std::string base = "/proc/" + std::to_string(pid);
    if (DIR* d = opendir((base + "/task").c_str())) {
        while (dirent* e = readdir(d)) {
            if (e->d_name[0] == '.') continue;
            std::ifstream in(base + "/task/" + e->d_name + "/status");
            std::string line;
            long long& n = u.switches[e->d_name];
            while (std::getline(in, line))
                if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                    n += std::stoll(line.substr(line.find(':') + 1));
        }
        closedir(d);
    }
    std::ifstream stat(base + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream fields(all.substr(all.rfind(')') + 2));
    std::string f;
    long long utime = 0, stime = 0;
    for (int i = 3; fields >> f; ++i) {
        if (i == 14) utime = std::stoll(f);
        if (i == 15) {
            stime = std::stoll(f);
            break;
        }
    }
    u.cpuSeconds = static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return u;
}

// Sampled every second: a thread that ends (Qt's pool threads expire after 30 idle
// seconds) takes its count with it, and only its last second goes uncounted.
void printIdle(const char* what, pid_t pid, double seconds) {
    Usage last = usageOf(pid);
    const double cpu0 = last.cpuSeconds;
    long long wakeUps = 0;
    int ended = 0;
    for (double t = 0; t < seconds; t += 1) {
        std::this_thread::sleep_for(std::chrono::duration<double>(std::min(1.0, seconds - t)));
        const Usage now = usageOf(pid);
        for (const auto& [tid, n] : now.switches) {
            const auto before = last.switches.find(tid);
            wakeUps += n - (before == last.switches.end() ? 0 : before->second);
        }
        for (const auto& [tid, n] : last.switches) ended += now.switches.count(tid) == 0;
        last = now;
    }
    const double cpu = last.cpuSeconds - cpu0;
    std::printf("idle %-34s %6lld wake-ups in %.0f s = %6.2f /s   CPU %.2f s (%.2f %%)%s\n", what, wakeUps, seconds,
                static_cast<double>(wakeUps) / seconds, cpu, 100.0 * cpu / seconds,
                ended ? ("   (" + std::to_string(ended) + " thread(s) ended meanwhile)").c_str() : "");
}

void printTimes(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    if (ms.empty() || ms.front() < 0) {
        std::printf("start-up %-30s failed\n", what);
        return;
    }
    std::printf("start-up %-30s median %7.1f ms   fastest %7.1f ms   (%zu runs)\n", what, ms[ms.size() / 2], ms.front(),
                ms.size());
}

// Waits, with a bound, until `done` holds; sampled every 20 ms.
template <typename Done>
bool waitFor(Done done, double timeoutMs) {
    const auto t0 = Clock::now();
    while (msSince(t0) < timeoutMs) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

// The pointer and keyboard of a person, through xdotool, in window coordinates.
class Person {
public:
    Person(XServer& x, std::pair<int, int> window) : x_(x), wx_(window.first), wy_(window.second) {}
    void press(int x, int y, int button = 1) {
        run({"xdotool", "mousemove", std::to_string(wx_ + x), std::to_string(wy_ + y)});
        run({"xdotool", "click", std::to_string(button)});
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    void wheelDown(int x, int y, int notches) {
        run({"xdotool", "mousemove", std::to_string(wx_ + x), std::to_string(wy_ + y)});
        for (int i = 0; i < notches; ++i) run({"xdotool", "click", "5"});
    }
    void typeInto(int x, int y, const std::string& text) {
        press(x, y);
        run({"xdotool", "key", "ctrl+a", "BackSpace"});
        run({"xdotool", "type", "--delay", "20", text});
    }
    std::vector<unsigned long> look(int x0, int y0, int x1, int y1) {
        return x_.pixels(wx_ + x0, wy_ + y0, x1 - x0, y1 - y0);
    }
    unsigned long pixel(int x, int y) { return x_.pixel(wx_ + x, wy_ + y); }

private:
    void run(const std::vector<std::string>& argv) {
        const pid_t pid = spawn(argv, {{"DISPLAY", x_.display}});
        waitpid(pid, nullptr, 0);
    }
    XServer& x_;
    int wx_, wy_;
};

// A 360-month combination loan, its detail table opened and every month expanded.
// Positions are the calculator's, in window pixels, before and after its result panel
// slid open.
bool openTheLongestCombinationTable(Person& person) {
    person.press(428, 87);  // the input tab 组合贷款
    person.typeInto(375, 153, "700000");
    person.typeInto(375, 243, "500000");
    // Both term lists, scrolled to their last item 30年(360期).
    person.press(424, 176);
    person.wheelDown(370, 250, 30);
    person.press(370, 308);
    person.press(424, 267);
    person.wheelDown(370, 340, 30);
    person.press(370, 399);
    person.press(350, 402);  // 开始计算
    // The result panel slides open where the desktop showed through, and comes to rest.
    if (!waitFor([&] { return person.pixel(600, 300) != 0x000000; }, 5000)) return false;
    auto tabs = person.look(300, 25, 700, 50);
    const auto resting = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        auto now = person.look(300, 25, 700, 50);
        std::swap(now, tabs);
        return now == tabs;
    };
    if (!waitFor(resting, 3000)) return false;
    person.press(422, 37);  // the result tab 每月本息
    const auto tinted = [&] {
        const auto rows = person.look(310, 90, 670, 380);
        return std::count(rows.begin(), rows.end(), 0xFFF1D9UL) > 200;
    };
    if (!waitFor(tinted, 3000)) return false;
    const auto before = person.look(310, 90, 670, 380);
    person.press(311, 74);  // expand every month
    return waitFor([&] { return person.look(310, 90, 670, 380) != before; }, 3000);
}

int minimalWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w(nullptr, Qt::Window | Qt::FramelessWindowHint);
    w.setFixedSize(kWidth, kHeight);
    QPalette p = w.palette();
    p.setColor(QPalette::Window, QColor::fromRgb(static_cast<QRgb>(kHeader)));
    w.setPalette(p);
    w.setAutoFillBackground(true);
    w.move((1280 - kWidth) / 2, (800 - kHeight) / 2);
    w.show();
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--minimal-window") == 0) return minimalWindow(argc, argv);
    int runs = 5;
    double idleSeconds = 30;
    bool memory = true;
    std::string program = LOANCALC_PROGRAM;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--runs")
            runs = std::atoi(argv[i + 1]);
        else if (key == "--idle-seconds")
            idleSeconds = std::atof(argv[i + 1]);
        else if (key == "--memory")
            memory = std::atoi(argv[i + 1]) != 0;
        else if (key == "--program")
            program = argv[i + 1];
    }
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();

    XServer x;
    if (!x.dpy) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    Feed feed(true), closed(false);
    std::vector<double> withFeed, portClosed, minimal;
    auto once = [&](const std::vector<std::string>& argv, int port) {
        Home home(port);
        const auto t0 = Clock::now();
        const pid_t pid = spawn(argv, home.env(x.display));
        const double ms = x.waitForPanel(t0);
        end(pid);
        return ms;
    };
    for (int i = 0; i < runs; ++i) {
        withFeed.push_back(once({program}, feed.port()));
        portClosed.push_back(once({program}, closed.port()));
        minimal.push_back(once({self, "--minimal-window"}, feed.port()));
    }
    printTimes("loancalc, feed on loopback", withFeed);
    printTimes("loancalc, feed port closed", portClosed);
    printTimes("minimal Qt window 706 x 448", minimal);
    std::sort(withFeed.begin(), withFeed.end());
    std::sort(minimal.begin(), minimal.end());
    std::printf("start-up ratio to the minimal window (medians): %.2f\n",
                withFeed[withFeed.size() / 2] / minimal[minimal.size() / 2]);

    if (idleSeconds > 0) {
        Home home(feed.port());
        const pid_t pid = spawn({program}, home.env(x.display));
        if (x.waitForPanel(Clock::now()) < 0) {
            std::fprintf(stderr, "the input panel never showed\n");
            end(pid);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));  // the start-up's last frames
        printIdle("(no focus, nothing moving)", pid, idleSeconds);
        const auto w = x.window();
        const std::map<std::string, std::string> env{{"DISPLAY", x.display}};
        const pid_t move = spawn({"xdotool", "mousemove", std::to_string(w->first + kAreaX),
                                  std::to_string(w->second + kAreaY), "click", "1"},
                                 env);
        waitpid(move, nullptr, 0);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        printIdle("(the area field focused)", pid, std::min(idleSeconds, 10.0));
        end(pid);
    }

    if (memory) {
        Home home(feed.port());
        const pid_t pid = spawn({program}, home.env(x.display));
        const auto w = x.waitForPanel(Clock::now()) < 0 ? std::nullopt : x.window();
        Person person(x, w.value_or(std::pair(0, 0)));
        if (!w || !openTheLongestCombinationTable(person)) {
            std::fprintf(stderr, "the combination table could not be opened\n");
            end(pid);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        std::printf(
            "memory after expanding the 360-month combination table: peak (VmHWM) %.1f MB, now (VmRSS) %.1f MB\n",
            static_cast<double>(procStatusKb(std::to_string(pid), "VmHWM:")) / 1024.0,
            static_cast<double>(procStatusKb(std::to_string(pid), "VmRSS:")) / 1024.0);
        end(pid);
    }
    return 0;
}
