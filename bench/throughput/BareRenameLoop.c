/* bare-rename-loop [-r] FOLDER OLD_SUFFIX NEW_SUFFIX
 *
 * The floor under every renamer, for scripts/bench: lists FOLDER once, then gives each entry
 * whose name ends in OLD_SUFFIX the same stem followed by NEW_SUFFIX, with one
 * renameat2(RENAME_NOREPLACE) call per entry on one folder descriptor. With -r it does so in
 * every folder directly below FOLDER instead, one after another in listing order, in this one
 * process: the sequential floor for a library. No checks and no messages; exits 1 when a
 * rename failed. Plain C, built by scripts/bench with the system's C compiler. */

#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

struct Names {
    char** Items;
    size_t Count;
    size_t Capacity;
};

static int Add(struct Names* names, const char* name) {
    if (names->Count == names->Capacity) {
        names->Capacity = names->Capacity == 0 ? 1024 : 2 * names->Capacity;
        names->Items = realloc(names->Items, names->Capacity * sizeof *names->Items);
        if (names->Items == NULL) {
            return 0;
        }
    }
    names->Items[names->Count++] = strdup(name);
    return 1;
}

static void Clear(struct Names* names) {
    for (size_t i = 0; i < names->Count; ++i) {
        free(names->Items[i]);
    }
    names->Count = 0;
}

/* The whole listing of `folder` first, either the entries ending in `suffix` or, with `suffix`
 * NULL, the subfolders: an entry renamed during the scan could be met again. */
static int List(int folder, const char* suffix, struct Names* names) {
    DIR* listing = fdopendir(dup(folder));
    if (listing == NULL) {
        return 0;
    }
    const size_t length = suffix == NULL ? 0 : strlen(suffix);
    const struct dirent* entry;
    int listed = 1;
    while (listed && (entry = readdir(listing)) != NULL) {
        const size_t nameLength = strlen(entry->d_name);
        const int wanted =
            suffix == NULL
                ? entry->d_type == DT_DIR && strcmp(entry->d_name, ".") != 0 &&
                      strcmp(entry->d_name, "..") != 0
                : nameLength >= length && strcmp(entry->d_name + nameLength - length, suffix) == 0;
        if (wanted) {
            listed = Add(names, entry->d_name);
        }
    }
    closedir(listing);
    return listed;
}

static int RenameIn(int folder, const char* oldSuffix, const char* newSuffix,
                    struct Names* names) {
    const size_t oldLength = strlen(oldSuffix);
    const size_t newLength = strlen(newSuffix);
    Clear(names);
    if (!List(folder, oldSuffix, names)) {
        return 1;
    }
    int failed = 0;
    char target[PATH_MAX];
    for (size_t i = 0; i < names->Count; ++i) {
        const size_t stem = strlen(names->Items[i]) - oldLength;
        if (stem + newLength >= sizeof target) {
            failed = 1;
            continue;
        }
        memcpy(target, names->Items[i], stem);
        memcpy(target + stem, newSuffix, newLength + 1);
        if (renameat2(folder, names->Items[i], folder, target, RENAME_NOREPLACE) != 0) {
            failed = 1;
        }
    }
    return failed;
}

int main(int argc, char** argv) {
    const int tree = argc == 5 && strcmp(argv[1], "-r") == 0;
    if (argc != 4 && !tree) {
        fprintf(stderr, "usage: %s [-r] FOLDER OLD_SUFFIX NEW_SUFFIX\n", argv[0]);
        return 2;
    }
    char** arguments = argv + (tree ? 2 : 1);
    const int top = open(arguments[0], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (top < 0) {
        perror(arguments[0]);
        return 1;
    }
    struct Names names = {NULL, 0, 0};
    if (!tree) {
        return RenameIn(top, arguments[1], arguments[2], &names);
    }
    struct Names folders = {NULL, 0, 0};
    if (!List(top, NULL, &folders)) {
        return 1;
    }
    int failed = 0;
    for (size_t i = 0; i < folders.Count; ++i) {
        const int folder = openat(top, folders.Items[i], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0) {
            failed = 1;
            continue;
        }
        failed |= RenameIn(folder, arguments[1], arguments[2], &names);
        close(folder);
    }
    return failed;
}
