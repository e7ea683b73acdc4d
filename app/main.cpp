// loancalc: the desktop housing-loan calculator.

#include "host/loancalc_app.h"

int main(int argc, char** argv) {
    host::CLoanCalcApp app(nullptr);
    return app.run(argc, argv);
}
