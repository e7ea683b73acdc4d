#pragma once
// Between the calculate button and the engine (`classes::examination`): each request
// checks its numbers, refuses with one message when something is missing, and otherwise
// runs its calculation, on the first calculation of the run only after the result panel
// has slid open. The results reach the panels through the panel registry.

#include "ui/tween.h"

namespace classes {

class examination {
public:
    examination() = delete;

    // Requests. Rates in percent, amounts in yuan (the prepayment's in units of 10000
    // yuan), as the input tab bar read them; not-a-number for a field that held none.
    static void executeA(double zj, double lv, double qs);
    static void executeB(double zj1, double lv1, double qs1, double zj2, double lv2, double qs2);
    static void executeC(double mj, double dj);
    // f here is the prepayment year, not the first-calculation flag.
    static void executeD(double a, double b, double c, double d, double e, double f, double g, double h, double i,
                         double j);

    // Runs `run` at once, or, before the first calculation of the run, asks the host to
    // widen the window, slides the two panels apart and runs it when the slide ends. A
    // request made during the slide takes the slide over: only its calculation runs.
    static void setTween(vnl::TweenCallback run);

    // Calculations: each ends the first-calculation phase, shows the busy indicator and
    // hands its result to the panel that shows it.
    static void calA(double zj, double lv, double qs);
    static void calB(double zj1, double lv1, double qs1, double zj2, double lv2, double qs2);
    static void calC(double mj, double dj);
    static void calD(double a, double b, double c, double d, double e, double f, double g, double h, double i,
                     double j);

    // Tells the host the first calculation runs, once per run.
    static void openEnd();
};

}  // namespace classes
