// loancalc: the desktop housing-loan calculator.

#include <QCoreApplication>

#include "host/loancalc_app.h"
#include "components/session.h"
#include "rates/app_settings.h"
#include "rates/rate_document.h"
#include "rates/rate_loader.h"
#include "stage/home_page.h"
#include "stage/start_up.h"

namespace {

// Everything the calculator's start-up keeps for the run.
struct Calculator {
    rates::AppSettings settings;
    rates::RateLoader loader{settings};
    std::unique_ptr<vnl::CalculatorStartUp> stage;
};

std::shared_ptr<void> startCalculator(surface::Stage& stage) {
    rates::AppSettings::applyProgramNames();
    auto calculator = std::make_shared<Calculator>();
    Calculator* c = calculator.get();
    c->loader.setShippedFile(rates::shippedDocumentFile(QCoreApplication::applicationDirPath()));
    vnl::Session::of(stage).providentFundLimit = c->settings.providentFundLimit();
    c->stage = std::make_unique<vnl::CalculatorStartUp>(
        stage,
        [c](std::function<void(rates::RateData)> settled) {
            c->loader.start([settled](const rates::RateData& data) { settled(data); });
        },
        vnl::homePageAddress(c->settings.homePage(), QCoreApplication::applicationDirPath()));
    c->stage->start();
    return calculator;
}

}  // namespace

#ifndef LOANCALC_VERSION
#define LOANCALC_VERSION "0"
#endif

int main(int argc, char** argv) {
    QCoreApplication::setApplicationVersion(QStringLiteral(LOANCALC_VERSION));
    host::CLoanCalcApp app(startCalculator);
    return app.run(argc, argv);
}
