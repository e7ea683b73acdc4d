#include <cstdio>
#include <string>

#include "engine/calculations.h"
#include "finite_results.h"
#include "json_writer.h"
#include "output.h"
#include "prepay_plan.h"
#include "schedule_text.h"

namespace cli {

namespace {

void writeOutcome(JsonWriter& w, const PlanOptions& o, const classes::PlanOutcome* outcome, bool other) {
    if (!outcome) {
        w.null();
        return;
    }
    const classes::PlanSummary& s = outcome->simulation.summary;
    w.beginObject();
    w.key("handlings");
    w.beginArray();
    for (const auto& p : o.request.prepayments) w.string(handlingName(other ? otherHandling(p.handling) : p.handling));
    w.endArray();
    w.key("paymentAfter");
    w.beginArray();
    for (double v : outcome->paymentAfter) w.number(v);
    w.endArray();
    w.key("newLastMonth");
    w.string(monthText(outcome->newLast));
    w.key("interestSaved");
    w.number(outcome->interestSaved);
    w.key("penalty");
    w.number(outcome->penalty);
    w.key("savedNetOfPenalty");
    w.number(outcome->savedNetOfPenalty);
    w.key("paid");
    w.number(s.paid);
    w.key("interest");
    w.number(s.interest);
    w.key("prepaid");
    w.number(s.prepaid);
    w.key("payments");
    w.integer(s.payments);
    w.endObject();
}

void writePlan(JsonWriter& w, const PlanShown& plan) {
    const PlanOptions& o = plan.options;
    const bool refused = plan.figures.refused();
    w.beginObject();
    w.key("method");
    w.string(methodText(o.request.method));
    w.key("penaltyPercent");
    w.number(o.request.penalty);
    w.key("prepayments");
    w.beginArray();
    for (const auto& p : o.request.prepayments) {
        w.beginObject();
        w.key("month");
        w.string(monthText(p.when));
        w.key("amount");
        if (p.amount)
            w.number(*p.amount);
        else
            w.null();
        w.key("handling");
        w.string(handlingName(p.handling));
        w.endObject();
    }
    w.endArray();
    w.key("messages");
    w.beginArray();
    if (refused) w.string(plan.figures.refusal());
    w.endArray();

    const classes::PrepaymentPlanFigures* f = refused ? nullptr : &plan.figures.result();
    w.key("figures");
    if (f) {
        w.beginObject();
        w.key("scheduledPayment");
        w.number(f->scheduledPayment);
        w.key("paidBefore");
        w.number(f->paidBefore);
        w.key("interestPaidBefore");
        w.number(f->interestBefore);
        w.key("paidThisMonth");
        w.number(f->paidThisMonth);
        w.key("scheduledLastMonth");
        w.string(monthText(f->scheduledLast));
        w.endObject();
    } else {
        w.null();
    }
    w.key("chosen");
    writeOutcome(w, o, f ? &f->chosen : nullptr, false);
    w.key("other");
    writeOutcome(w, o, f && f->other ? &*f->other : nullptr, true);

    // The new plan whatever --table says, as the schedules hold theirs: the document's
    // shape does not depend on how it is shown.
    w.key("table");
    w.beginArray();
    if (f) {
        for (const classes::PlanRow& r : f->chosen.simulation.rows) {
            w.beginObject();
            w.key("period");
            w.integer(r.month + 1);
            w.key("month");
            w.string(monthText(o.request.first.plus(r.month)));
            w.key("payment");
            w.number(r.payment);
            w.key("interest");
            w.number(r.interest);
            w.key("principal");
            w.number(r.principal);
            w.key("prepaid");
            w.number(r.prepaid);
            w.key("balance");
            w.number(r.balance);
            w.endObject();
        }
    }
    w.endArray();
    w.endObject();
}

}  // namespace

const char* handlingName(classes::Handling handling) {
    return handling == classes::Handling::ShortenTerm ? "缩短还款年限" : "减少月还款额";
}

const char* methodText(classes::Method method) { return methodName(method == classes::Method::EqualPrincipal ? 0 : 1); }

int runPrepayPlan(const Args& args) {
    const PlanOptions options = readPlanOptions(args);
    const auto figures = classes::calculatePrepaymentPlan(options.request);
    if (!figures.refused())
        requireFit(fit(figures.result()), args,
                   {"loan", "months", "rate", "first", "prepay", "method", "handling", "penalty"});
    const PlanShown plan{options, figures};

    if (options.output == Output::Json) {
        JsonWriter w;
        writePlan(w, plan);
        printDocument(w);
        return 0;
    }
    if (options.output == Output::Text) {
        print(planText(plan));
        return 0;
    }
    // The message goes where a person reads it; the CSV keeps its shape.
    if (figures.refused()) std::fprintf(stderr, "loancalc-cli prepay: %s\n", figures.refusal().c_str());
    print(planCsv(plan));
    return 0;
}

}  // namespace cli
