#pragma once
// CLoanCalcApp: the start of the program. One calculator per user: a later start shows
// the running one and ends without a window or a tray icon.

#include <functional>
#include <memory>

namespace surface {
class Stage;
}

namespace host {

class CLoanCalcDlg;

class CLoanCalcApp {
public:
    // Builds what the window shows, once the window exists: the calculator's start-up
    // on the stage. What it returns is kept until the program ends, and released
    // while the application object still exists.
    using StageBuilder = std::function<std::shared_ptr<void>(surface::Stage&)>;

    explicit CLoanCalcApp(StageBuilder buildStage) : buildStage_(std::move(buildStage)) {}

    // Runs the program; returns the process's exit status.
    int run(int argc, char** argv);

private:
    StageBuilder buildStage_;
};

}  // namespace host
