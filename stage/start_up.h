#pragma once
// The calculator's start-up on the stage, in two steps. The loading step shows the
// loading box, tells the host "load" and asks for the rates; once they are settled
// (from the feed, the cache or the built-in tables) the calculator step replaces the
// loading box with the main view, the overlay layer and the busy indicator, tells the
// host "loadEnd" and settles the state of the stage's session (components/session.h),
// which everything the calculator builds on the stage shares.

#include <QString>

#include <functional>

#include "rates/rate_lists.h"

namespace surface {
class Stage;
}

namespace vnl {

class CalculatorStartUp {
public:
    // Asks for the rates; calls its argument once, from the event loop, when they are settled.
    using RatesRequest = std::function<void(std::function<void(rates::RateData)>)>;

    static constexpr char kLoaderName[] = "loader";
    static constexpr int kLoaderDepth = 1;
    static constexpr int kMainUIDepth = 1;
    static constexpr double kCalLoaderX = 500.4, kCalLoaderY = 198.15;

    CalculatorStartUp(surface::Stage& stage, RatesRequest requestRates, QString homePage);

    // The loading step.
    void start();
    bool calculatorStepReached() const { return calculatorStep_; }

private:
    void alignLoader();
    void enterCalculatorStep(rates::RateData settled);

    surface::Stage& stage_;
    RatesRequest requestRates_;
    QString homePage_;
    bool calculatorStep_ = false;
};

}  // namespace vnl
