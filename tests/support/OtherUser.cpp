#include "support/OtherUser.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testfaults {

bool CanActAsOtherUser() { return ::geteuid() == 0; }

int NobodyUid() {
    const passwd* pw = ::getpwnam("nobody");
    return pw ? int(pw->pw_uid) : 65534;
}

namespace {

// The child's set-up: an error text, or empty when it is done.
QByteArray setUpChild(const AsOtherUser& as) {
    if (!as.readOnlyMount.isEmpty()) {
        const QByteArray folder = QFile::encodeName(as.readOnlyMount);
        if (::unshare(CLONE_NEWNS) != 0) return QByteArray("unshare: ") + std::strerror(errno);
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return QByteArray("private: ") + std::strerror(errno);
        if (::mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr) != 0)
            return QByteArray("bind: ") + std::strerror(errno);
        if (::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            return QByteArray("read-only: ") + std::strerror(errno);
    }
    if (as.uid >= 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid_t(as.uid)) != 0 || ::setuid(uid_t(as.uid)) != 0)
            return QByteArray("user: ") + std::strerror(errno);
    }
    return {};
}

}  // namespace

QString RunAs(const AsOtherUser& as, const std::function<QString()>& f, int deadlineMs) {
    int fds[2];
    if (::pipe(fds) != 0) return QStringLiteral("child failed: pipe");
    const pid_t pid = ::fork();
    if (pid < 0) return QStringLiteral("child failed: fork");
    if (pid == 0) {
        ::close(fds[0]);
        QByteArray out = setUpChild(as);
        out = out.isEmpty() ? f().toUtf8() : "child failed: " + out;
        for (qsizetype done = 0; done < out.size();) {
            const ssize_t n = ::write(fds[1], out.constData() + done, size_t(out.size() - done));
            if (n <= 0) break;
            done += n;
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray got;
    QElapsedTimer clock;
    clock.start();
    bool ended = false;
    while (!ended && clock.elapsed() < deadlineMs) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, int(deadlineMs - clock.elapsed())) <= 0) continue;
        char buf[4096];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n > 0) got.append(buf, n);
        else ended = n == 0 || errno != EINTR;
    }
    ::close(fds[0]);
    if (!ended) ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!ended) return QStringLiteral("child failed: no answer within %1 ms").arg(deadlineMs);
    return QString::fromUtf8(got);
}

}  // namespace testfaults
