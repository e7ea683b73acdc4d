#pragma once
// A file replaced whole or not at all: the bytes go to a temporary beside it, which is
// renamed over it once they are on disk. A crash, a kill or a full disk leaves the old
// file or none, never half of one.
//
// The temporary's name carries a mark no person gives a file (".<name>.loancalc-part-"
// and six letters or digits), so that one a killed writer left behind can be told from
// the user's own files: those are never touched, whatever their names.

#include <QString>

namespace rates {

// Writes `bytes` as `file` (a link's target when `file` is a link), keeping the
// permissions of the file it replaces. False, with the reason in `failure` when given,
// when it could not; the old file then stays, and no temporary is left.
bool replaceFile(const QString& file, const QByteArray& bytes, QString* failure = nullptr);

// True when `name` is a name replaceFile gives a temporary of a file named `fileName`.
bool isTemporaryName(const QString& name, const QString& fileName);

// Removes the temporaries of `file` that a killed writer left: only names replaceFile
// makes, only regular files of this user, only those untouched for a minute (a writer
// at work finishes within that). Call it only for a folder of the program's own.
void removeStaleTemporaries(const QString& file);

}  // namespace rates
