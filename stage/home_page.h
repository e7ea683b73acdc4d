#pragma once
// Where the help link leads: the address of the help/homePage setting, or else the
// help page that ships with the program.

#include <QString>

namespace vnl {

// `setting` when it is not empty; else the file address of the shipped help page (next
// to the program in a build, under share/loancalc/help when installed), or an empty
// text when neither is there.
QString homePageAddress(const QString& setting, const QString& programDir);

}  // namespace vnl
