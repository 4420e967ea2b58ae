/* bare-rename-loop FOLDER OLD_SUFFIX NEW_SUFFIX
 *
 * The floor under every renamer, for scripts/bench: lists FOLDER once, then gives each entry
 * whose name ends in OLD_SUFFIX the same stem followed by NEW_SUFFIX, with one
 * renameat2(RENAME_NOREPLACE) call per entry on one folder descriptor. No checks and no
 * messages; exits 1 when a rename failed. Plain C, built by scripts/bench with the system's
 * C compiler. */

#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: %s FOLDER OLD_SUFFIX NEW_SUFFIX\n", argv[0]);
        return 2;
    }
    const char* oldSuffix = argv[2];
    const char* newSuffix = argv[3];
    const size_t oldLength = strlen(oldSuffix);
    const size_t newLength = strlen(newSuffix);

    const int folder = open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* listing = folder < 0 ? NULL : fdopendir(dup(folder));
    if (listing == NULL) {
        perror(argv[1]);
        return 1;
    }
    /* The whole listing first: an entry renamed during the scan could be met again. */
    char** names = NULL;
    size_t count = 0;
    size_t capacity = 0;
    const struct dirent* entry;
    while ((entry = readdir(listing)) != NULL) {
        const size_t length = strlen(entry->d_name);
        if (length < oldLength || strcmp(entry->d_name + length - oldLength, oldSuffix) != 0) {
            continue;
        }
        if (count == capacity) {
            capacity = capacity == 0 ? 1024 : 2 * capacity;
            names = realloc(names, capacity * sizeof *names);
            if (names == NULL) {
                return 1;
            }
        }
        names[count++] = strdup(entry->d_name);
    }
    closedir(listing);

    int failed = 0;
    char target[PATH_MAX];
    for (size_t i = 0; i < count; ++i) {
        const size_t stem = strlen(names[i]) - oldLength;
        if (stem + newLength >= sizeof target) {
            failed = 1;
            continue;
        }
        memcpy(target, names[i], stem);
        memcpy(target + stem, newSuffix, newLength + 1);
        if (renameat2(folder, names[i], folder, target, RENAME_NOREPLACE) != 0) {
            failed = 1;
        }
    }
    close(folder);
    return failed;
}
