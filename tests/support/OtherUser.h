#pragma once
// Runs a piece of a test where the running user's rights differ from the test's own: as another
// user, or with a folder mounted read-only. The piece runs in a child process, so nothing it
// changes reaches the test; it hands back a text.
#include <QString>
#include <functional>

namespace testfaults {

struct AsOtherUser {
    int uid = -1;              // the user to run as (its own group), or -1 for the test's own
    QString readOnlyMount;     // a folder seen read-only by the child (a bind mount of its own)
};

// Whether the test may become another user and mount folders (it runs as root).
bool CanActAsOtherUser();
// The user id of "nobody", who owns no file a test makes.
int NobodyUid();
// f's text, run in a child process set up as `as`; a text starting "child failed:" when the child
// could not be set up or did not answer within the deadline.
QString RunAs(const AsOtherUser& as, const std::function<QString()>& f, int deadlineMs = 10000);

}  // namespace testfaults
