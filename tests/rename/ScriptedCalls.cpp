/*
 * Builds a table of system calls that a test can make fail on demand, and notes which calls
 * changed something. Table() starts from the real calls and puts lambdas over some of them.
 * Renames, links, unlinks and creating opens ask their hook through ErrorFrom and pass the answer
 * to Run, which either fails with that errno or makes the real call.
 */
#include "tests/rename/ScriptedCalls.h"

#include <fcntl.h>

#include <cerrno>

namespace {

using namespace std::string_literals;

// Calling an empty std::function throws, so an unset hook is answered here with 0, which Run takes
// as "make the real call".
template <typename Hook, typename... Names>
int ErrorFrom(const Hook& hook, const Names&... names) {
    return hook ? hook(names...) : 0;
}

// Fails with `error` when it is set; otherwise makes the real call and records `change` when
// it succeeds.
int Run(int error, std::vector<std::string>& changes, const std::string& change,
        const std::function<int()>& realCall) {
    if (error != 0) {
        errno = error;
        return -1;
    }
    const int answer = realCall();
    if (answer == 0) {
        changes.push_back(change);
    }
    return answer;
}

}  // namespace

PosixSystemCalls ScriptedCalls::Table() {
    const PosixSystemCalls& real = RealSystemCalls();
    PosixSystemCalls table = real;
    // The lambdas read hooks and Changes through `this` at each call, so a hook set after Table()
    // still counts. If RenameAt2Error answers EINVAL, the caller gets -1 with errno EINVAL and
    // Changes stays as it was.
    table.RenameAt2 = [this, &real](int oldDirFd, const char* from, int newDirFd, const char* to,
                                    unsigned int flags) {
        return Run(ErrorFrom(RenameAt2Error, from, to), Changes, "renameat2 "s + from + " " + to,
                   [&] { return real.RenameAt2(oldDirFd, from, newDirFd, to, flags); });
    };
    table.LinkAt = [this, &real](int oldDirFd, const char* from, int newDirFd, const char* to,
                                 int flags) {
        return Run(ErrorFrom(LinkAtError, from, to), Changes, "linkat "s + from + " " + to,
                   [&] { return real.LinkAt(oldDirFd, from, newDirFd, to, flags); });
    };
    table.RenameAt = [this, &real](int oldDirFd, const char* from, int newDirFd, const char* to) {
        return Run(ErrorFrom(RenameAtError, from, to), Changes, "renameat "s + from + " " + to,
                   [&] { return real.RenameAt(oldDirFd, from, newDirFd, to); });
    };
    table.UnlinkAt = [this, &real](int dirFd, const char* name, int flags) {
        return Run(ErrorFrom(UnlinkAtError, name), Changes, "unlinkat "s + name,
                   [&] { return real.UnlinkAt(dirFd, name, flags); });
    };
    table.OpenAt = [this, &real](int dirFd, const char* name, int flags, mode_t mode) {
        if (BeforeOpen) {
            BeforeOpen(name, flags);
        }
        if ((flags & O_CREAT) == 0) {
            return real.OpenAt(dirFd, name, flags, mode);
        }
        // Run counts only 0 as success, but an open answers a descriptor such as 5. The lambda
        // therefore keeps it in `fd` and answers 0; when the hook fails the call, `fd` is still
        // -1.
        int fd = -1;
        Run(ErrorFrom(CreateError, name), Changes, "create "s + name, [&] {
            fd = real.OpenAt(dirFd, name, flags, mode);
            return fd < 0 ? -1 : 0;
        });
        return fd;
    };
    table.MkdirAt = [this, &real](int dirFd, const char* name, mode_t mode) {
        return Run(0, Changes, "mkdirat "s + name, [&] { return real.MkdirAt(dirFd, name, mode); });
    };
    table.StatAt = [this, &real](int dirFd, const char* name, struct stat* info, int flags) {
        ++StatCount;
        const auto alias = StatFindsAs.find(name);
        return real.StatAt(dirFd, alias != StatFindsAs.end() ? alias->second.c_str() : name, info,
                           flags);
    };
    return table;
}

std::function<int(const std::string&, const std::string&)> AlwaysFailWith(int error) {
    return [error](const std::string&, const std::string&) { return error; };
}
