/*
 * Runs a function in a forked child, optionally under a private mount namespace where one folder
 * is bind-mounted read-only and optionally as another uid, and returns the text the child writes
 * back over a pipe. The parent waits on the pipe up to the deadline, kills a silent child, reaps
 * it and reads one buffer.
 */
#include "support/OtherUser.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <grp.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testfaults {

QString RunAs(const AsOtherUser& as, const std::function<QString()>& f, int deadlineMs) {
    int fds[2];
    // A pipe failure gives -1 without forking.
    const pid_t pid = ::pipe(fds) == 0 ? ::fork() : -1;
    if (pid < 0) return QStringLiteral("child failed: fork");
    if (pid == 0) {   // set up, then one write of a short text, which the parent reads whole
        const QByteArray d = QFile::encodeName(as.readOnlyMount);
        // "/" is made private before the bind so the mounts stay in the child's namespace. Groups
        // and gid are changed before setuid, because a process that is no longer root cannot
        // change them afterwards; the gid equals the uid.
        const bool failed = (!d.isEmpty() && (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                                              ::mount(d.constData(), d.constData(), nullptr, MS_BIND, nullptr) != 0 ||
                                              ::mount(nullptr, d.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)) ||
                            (as.uid >= 0 && (::setgroups(0, nullptr) != 0 || ::setgid(gid_t(as.uid)) != 0 || ::setuid(uid_t(as.uid)) != 0));
        const QByteArray out = failed ? QByteArray("child failed: ") + std::strerror(errno) : f().toUtf8();
        ::_exit(::write(fds[1], out.constData(), size_t(out.size())) == out.size() ? 0 : 1);
    }
    ::close(fds[1]);
    pollfd p{fds[0], POLLIN, 0};
    // A child that exits without writing also ends the wait; the read then returns 0 and the text
    // is empty.
    const bool answered = ::poll(&p, 1, deadlineMs) > 0;
    if (!answered) ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    char buf[4096];
    // One read of at most 4096 bytes, so a longer text comes back cut.
    const ssize_t n = answered ? ::read(fds[0], buf, sizeof buf) : 0;
    ::close(fds[0]);
    return answered ? QString::fromUtf8(buf, n > 0 ? qsizetype(n) : 0) : QStringLiteral("child failed: no answer within %1 ms").arg(deadlineMs);
}

}  // namespace testfaults
