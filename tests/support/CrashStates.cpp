#include "tests/support/CrashStates.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

using Kind = DiskChange::Kind;

// What persists of one folder's entries or one file's bytes: its first `Kept` changes, and the
// next one cut part way when `Torn`.
struct Choice {
    std::size_t Kept = 0;
    bool Torn = false;
};

// One folder's entries (or, under Ext4DataOrdered, every folder's), or one file's bytes: its
// changes in the order they were made, of which the first `Durable` were synced.
struct Unit {
    std::vector<std::size_t> Changes;
    std::size_t Durable = 0;
    bool Bytes = false;

    std::vector<Choice> Choices(const std::vector<DiskChange>& changes) const {
        std::vector<Choice> choices;
        for (std::size_t kept = Durable; kept <= Changes.size(); ++kept) {
            choices.push_back({kept, false});
            if (Bytes && kept < Changes.size() && changes[Changes[kept]].Bytes.size() > 1) {
                choices.push_back({kept, true});
            }
        }
        return choices;
    }
};

// The units of the first `issued` changes: the key is a folder's index, or a file's number
// above every folder's.
std::vector<Unit> UnitsOf(const std::vector<DiskChange>& changes, std::size_t issued,
                          PersistenceModel model) {
    constexpr std::uint64_t kFiles = std::uint64_t{1} << 32;
    std::map<std::uint64_t, Unit> units;
    std::size_t entryChangesSoFar = 0;
    std::size_t entryChangesBeforeLastSync = 0;
    const auto keyOf = [&](const DiskChange& change) {
        if (change.What == Kind::Write || change.What == Kind::SyncFile) {
            return kFiles + change.File;
        }
        return model == PersistenceModel::Ext4DataOrdered ? std::uint64_t{0}
                                                          : std::uint64_t{change.Folder};
    };
    for (std::size_t index = 0; index < issued; ++index) {
        const DiskChange& change = changes[index];
        Unit& unit = units[keyOf(change)];
        if (change.What == Kind::SyncFile || change.What == Kind::SyncFolder) {
            unit.Durable = model == PersistenceModel::SyncsIgnored ? 0 : unit.Changes.size();
            entryChangesBeforeLastSync = entryChangesSoFar;
            continue;
        }
        unit.Bytes = change.What == Kind::Write;
        unit.Changes.push_back(index);
        entryChangesSoFar += change.IsEntryChange() ? 1 : 0;
    }
    if (model == PersistenceModel::Ext4DataOrdered && units.count(0) != 0) {
        // One journal: a sync of anything commits every change of entries made before it.
        units[0].Durable = entryChangesBeforeLastSync;
    }
    std::vector<Unit> list;
    for (auto& [key, unit] : units) {
        list.push_back(std::move(unit));
    }
    return list;
}

class Explorer {
public:
    Explorer(const DiskState& start, const std::vector<DiskChange>& changes,
             const std::function<void(const DiskState&)>& visit)
        : m_start(start), m_changes(changes), m_visit(visit) {}

    void AtCrash(std::vector<Unit> units) {
        m_units = std::move(units);
        m_choices.assign(m_units.size(), {});
        Choose(0);
    }

private:
    void Choose(std::size_t unit) {
        if (unit == m_units.size()) {
            Visit();
            return;
        }
        for (const Choice& choice : m_units[unit].Choices(m_changes)) {
            m_choices[unit] = choice;
            Choose(unit + 1);
        }
    }

    void Visit() {
        // Which changes persist, whole or cut part way, applied in the order they were made.
        std::map<std::size_t, bool> persisting;
        for (std::size_t unit = 0; unit < m_units.size(); ++unit) {
            const Choice& choice = m_choices[unit];
            for (std::size_t kept = 0; kept < choice.Kept; ++kept) {
                persisting[m_units[unit].Changes[kept]] = false;
            }
            if (choice.Torn) {
                persisting[m_units[unit].Changes[choice.Kept]] = true;
            }
        }
        DiskState state = m_start;
        for (const auto& [index, torn] : persisting) {
            DiskChange change = m_changes[index];
            if (torn) {
                change.Bytes.resize(change.Bytes.size() / 2);
            }
            state.Apply(change);
        }
        if (m_seen.insert(state.Key()).second) {
            m_visit(state);
        }
    }

    const DiskState& m_start;
    const std::vector<DiskChange>& m_changes;
    const std::function<void(const DiskState&)>& m_visit;
    std::vector<Unit> m_units;
    std::vector<Choice> m_choices;
    std::set<std::string> m_seen;
};

}  // namespace

const char* NameOf(PersistenceModel model) {
    switch (model) {
        case PersistenceModel::SyncedPersistRestMayBeLost:
            return "synced changes persist, the rest may be lost, folders out of order";
        case PersistenceModel::Ext4DataOrdered:
            return "ext4 data=ordered";
        case PersistenceModel::SyncsIgnored:
            return "syncs ignored";
    }
    return "?";
}

void ForEachCrashState(const DiskState& start, const std::vector<DiskChange>& changes,
                       PersistenceModel model, const std::function<void(const DiskState&)>& visit) {
    Explorer explorer(start, changes, visit);
    for (std::size_t issued = 0; issued <= changes.size(); ++issued) {
        explorer.AtCrash(UnitsOf(changes, issued, model));
    }
}
