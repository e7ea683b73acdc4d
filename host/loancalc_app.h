#pragma once
// CLoanCalcApp: the start of the program. One calculator per user: a later start shows
// the running one and ends without a window or a tray icon.

#include <functional>

namespace surface {
class Stage;
}

namespace host {

class CLoanCalcDlg;

class CLoanCalcApp {
public:
    // Builds what the window shows, once the window exists: the calculator's start-up
    // on the stage. It receives the stage and the window (for its shell commands).
    using StageBuilder = std::function<void(surface::Stage&, CLoanCalcDlg&)>;

    explicit CLoanCalcApp(StageBuilder buildStage) : buildStage_(std::move(buildStage)) {}

    // Runs the program; returns the process's exit status.
    int run(int argc, char** argv);

private:
    StageBuilder buildStage_;
};

}  // namespace host
