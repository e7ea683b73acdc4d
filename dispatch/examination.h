#pragma once
// Between the calculate button and the engine (`classes::examination`): a request is
// checked once; a refused one is reported, an accepted one is calculated, on the first
// calculation of the run only after the result panel has slid open. The results reach
// the panels through the session's panel registry.

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "components/detail_schedule.h"
#include "components/out_data.h"
#include "components/panel_keys.h"
#include "components/panel_registry.h"
#include "components/session.h"
#include "dispatch/error_report.h"
#include "engine/number_format.h"
#include "engine/requests.h"
#include "ui/tween.h"

namespace classes {

// The core's function of a checked request, given how the session writes figures: a
// function whose result carries texts takes that format, one of numbers alone does not.
template <class Request, class Result>
class Compute {
public:
    template <class F>
        requires std::invocable<const F&, const Request&, const NumberFormat&>
    Compute(F f) : f_(std::move(f)) {}
    template <class F>
        requires std::invocable<const F&, const Request&>
    Compute(F f) : f_([f = std::move(f)](const Request& r, const NumberFormat&) { return f(r); }) {}

    Refusable<Result> operator()(const Request& request, const NumberFormat& format) const {
        return f_(request, format);
    }

private:
    std::function<Refusable<Result>(const Request&, const NumberFormat&)> f_;
};

// What the detail table takes of a calculation: its schedules, made from the result (a
// loan's), or from the request as well (a prepayment's plan, which the table also shows
// under the method the result was not calculated on).
template <class Request, class Result>
class ScheduleOf {
public:
    ScheduleOf() = default;
    template <class F>
        requires std::invocable<const F&, const Request&, const Result&>
    ScheduleOf(F f) : f_(std::move(f)) {}
    template <class F>
        requires std::invocable<const F&, const Result&>
    ScheduleOf(F f) : f_([f = std::move(f)](const Request&, const Result& r) { return f(r); }) {}

    explicit operator bool() const { return static_cast<bool>(f_); }
    vnl::DetailSchedules operator()(const Request& request, const Result& result) const { return f_(request, result); }

private:
    std::function<vnl::DetailSchedules(const Request&, const Result&)> f_;
};

// What a calculator computes and where it goes: the core's function of the checked
// request, the result panel entered under `panel`, and for a loan the schedule that the
// detail table takes with the layout of its head ("handleTHead": 0 one loan, 1 a
// combination). A function that may refuse has its refusal reported, and the panel
// shows its empty result. With `tableMethod` the table opens on the method it names (0
// equal principal, 1 equal installment: a running loan's); without it, on the one it
// shows.
template <class Request, class Result>
struct Calculation {
    Compute<Request, Result> compute;
    vnl::PanelKey<vnl::OutData<Result>> panel;
    ScheduleOf<Request, Result> schedule = {};
    int tableHead = 0;
    std::function<int(const Request&)> tableMethod = {};
};

class examination {
public:
    examination() = delete;

    // A calculation: computes the request's result and hands it to the session's panels.
    template <class Request>
    using Run = std::function<void(vnl::Session&, const Request&)>;

    // The calculate action's one way in: `request` checked by `rule`; the refusal is
    // reported, an accepted request is executed with `run`.
    template <class Request>
    static void submit(vnl::Session& session, const Request& request, const std::type_identity_t<Rule<Request>>& rule,
                       std::type_identity_t<Run<Request>> run) {
        const Refusable<Checked<Request>> checked = check(request, rule);
        if (checked.refused()) return reportError(session.events, checked.refusal());
        execute(session, checked.result(), run);
    }

    // Runs the calculation now or once the first slide has ended: every run first ends
    // the first-calculation phase and shows the busy indicator.
    template <class Request>
    static void execute(vnl::Session& session, const Checked<Request>& request, Run<Request> run) {
        setTween(session, [&session, request, run] {
            openEnd(session);
            showBusy(session);
            run(session, *request);
        });
    }

    // Runs `run` at once, or, before the first calculation of the run, asks the host to
    // widen the window, slides the two panels apart and runs it when the slide ends. A
    // request made during the slide takes the slide over: only its calculation runs.
    static void setTween(vnl::Session& session, vnl::TweenCallback run);

    // The run of a calculation: its result to its panel, its schedule to the detail table.
    template <class Request, class Result>
    static Run<Request> runOf(Calculation<Request, Result> calculation) {
        return [calculation = std::move(calculation)](vnl::Session& session, const Request& request) {
            Result result = reportRefusal(session.events, calculation.compute(request, session.numberFormat()));
            vnl::DetailSchedules schedules;
            if (calculation.schedule) schedules = calculation.schedule(request, result);
            handOver(session, calculation.panel, std::move(result));
            if (!calculation.schedule) return;
            const bool shownOnMethod =
                calculation.tableMethod &&
                session.registry.withAs<vnl::ScheduleOnMethod>(vnl::keys::mxTable, [&](vnl::ScheduleOnMethod& table) {
                    table.showOn(std::move(schedules), calculation.tableMethod(request));
                });
            // A table that cannot be told the method still gets the schedules.
            if (!shownOnMethod) handOver(session, vnl::keys::mxTable, std::move(schedules));
            tellTableHead(session, calculation.tableHead);
        };
    }

    // Hands `value` to the result panel entered under `key`.
    template <class T>
    static void handOver(vnl::Session& session, vnl::PanelKey<vnl::OutData<T>> key, T value) {
        session.registry.with(key, [&](vnl::OutData<T>& p) { p.outData(std::move(value)); });
    }

    static void tellTableHead(vnl::Session& session, int layout);

    // Tells the host the first calculation runs, once per run.
    static void openEnd(vnl::Session& session);
    static void showBusy(vnl::Session& session);
};

}  // namespace classes
