/*
 * Runs the look in a forked child that drops root, and takes the answer from its exit status,
 * where 100 or more means none.
 */
#include "tests/support/AsNobody.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

std::optional<int> AnswerAsNobody(const std::function<int()>& look) {
    constexpr uid_t kNobody = 65534;
    constexpr int kCouldNotDrop = 100;
    const pid_t child = fork();
    if (child == 0) {
        // The user goes last, because setuid gives up the right to change groups.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            _exit(kCouldNotDrop);
        }
        _exit(look());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) >= kCouldNotDrop) {
        return std::nullopt;
    }
    return WEXITSTATUS(status);
}
