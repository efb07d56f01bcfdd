#pragma once
// Runs a piece of a test, which hands back a text, in a child as another user or under a read-only mount (root).
#include <QString>
#include <functional>

namespace testfaults {

struct AsOtherUser {
    int uid = -1;            // the user to run as (its own group), or -1 for the test's own
    QString readOnlyMount;   // a folder the child sees read-only
};
constexpr int kNobody = 65534;   // "nobody", who owns no file a test makes
// f's text, run in a child set up as `as`; "child failed: ..." when set-up or the deadline fails.
QString RunAs(const AsOtherUser& as, const std::function<QString()>& f, int deadlineMs = 10000);

}  // namespace testfaults
