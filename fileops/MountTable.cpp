/*
 * Finds the mount of one device in the text of a mountinfo table. Each line is split into views
 * and matched on its "major:minor" field, and only for a match are type and source unescaped. The
 * returned entry holds copies, so it outlives the text passed in.
 */
#include "fileops/MountTable.h"

#include <vector>

namespace {

// Runs of spaces yield no empty fields; the returned views point into the caller's text.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    while (!line.empty()) {
        const std::size_t start = line.find_first_not_of(' ');
        if (start == std::string_view::npos) {
            break;
        }
        line.remove_prefix(start);
        const std::size_t end = line.find(' ');
        fields.push_back(line.substr(0, end));
        line = end == std::string_view::npos ? std::string_view{} : line.substr(end);
    }
    return fields;
}

// The kernel writes a space, a tab, a line end and a backslash in a field as "\040" and so on.
std::string Unescaped(std::string_view field) {
    std::string text;
    for (std::size_t at = 0; at < field.size(); ++at) {
        const auto isOctal = [&](std::size_t i) { return field[i] >= '0' && field[i] <= '7'; };
        // "\040" becomes 0*64 + 4*8 + 0 = 32, a space; a backslash without three octal digits
        // after it is copied as it stands.
        if (field[at] == '\\' && at + 3 < field.size() && isOctal(at + 1) && isOctal(at + 2) &&
            isOctal(at + 3)) {
            text += static_cast<char>((field[at + 1] - '0') * 64 + (field[at + 2] - '0') * 8 +
                                      (field[at + 3] - '0'));
            at += 3;
        } else {
            text += field[at];
        }
    }
    return text;
}

std::string DeviceText(unsigned major, unsigned minor) {
    return std::to_string(major) + ":" + std::to_string(minor);
}

}  // namespace

std::optional<MountEntry> FindMountOfDevice(std::string_view mountInfo, unsigned major,
                                            unsigned minor) {
    const std::string device = DeviceText(major, minor);
    std::optional<MountEntry> found;
    while (!mountInfo.empty()) {
        const std::size_t end = mountInfo.find('\n');
        const std::string_view line = mountInfo.substr(0, end);
        mountInfo = end == std::string_view::npos ? std::string_view{} : mountInfo.substr(end + 1);

        // ID, parent ID, device, root, mount point, options, optional fields, "-", type,
        // source, options of the file system.
        const std::vector<std::string_view> fields = Fields(line);
        if (fields.size() < 10 || fields[2] != device) {
            continue;
        }
        // Optional fields vary in number, from none upward, so the "-" is searched for from index
        // 6 on.
        std::size_t separator = 6;
        while (separator < fields.size() && fields[separator] != "-") {
            ++separator;
        }
        if (separator + 2 >= fields.size()) {
            continue;
        }
        MountEntry entry;
        entry.Type = Unescaped(fields[separator + 1]);
        entry.Source = Unescaped(fields[separator + 2]);
        entry.Options = std::string(fields[5]);
        // Options "rw" and "rw,windows_names" join as "rw,rw,windows_names", one list to search.
        if (separator + 3 < fields.size()) {
            entry.Options += ',';
            entry.Options += fields[separator + 3];
        }
        // A later match overwrites an earlier one, so the last usable line for the device wins.
        found = std::move(entry);
    }
    return found;
}
