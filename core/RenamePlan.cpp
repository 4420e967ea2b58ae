#include "core/RenamePlan.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "core/FileTable.h"
#include "core/WorkInParts.h"
#include "fileops/AsciiCase.h"
#include "fileops/DriveCheck.h"
#include "fileops/NameRules.h"
#include "fileops/TemporaryName.h"

namespace {

using RowIndex = std::uint32_t;
constexpr RowIndex kNoRow = std::numeric_limits<RowIndex>::max();

// The row's texts into `fields`, whose strings keep their room from row to row.
void ReadFieldsOfRow(const FileTable& table, int row, RowFields& fields) {
    for (const FieldInfo& field : kFields) {
        fields.*field.Value = table.Cell(field.Column, row);
    }
}

// FNV-1a over the name with A-Z lowered, so that names equal ignoring ASCII case hash alike.
std::uint32_t LowerCaseHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(LowerAsciiLetter(c))) * 16777619u;
    }
    return hash;
}

// Where a name that the index holds is kept, in 32 bits rather than a view's 128: a listed
// entry or a row's old or new name, by its index.
class NameRef {
public:
    enum Source : std::uint32_t { Entry = 1, OldOfRow = 2, NewOfRow = 3 };

    NameRef() = default;
    NameRef(Source source, RowIndex index) : m_bits(index << 2 | source) {}
    bool IsSet() const { return m_bits != 0; }
    std::string_view In(const FolderListing& listing, const std::vector<PlanRow>& rows) const {
        const RowIndex index = m_bits >> 2;
        switch (static_cast<Source>(m_bits & 3)) {
            case Entry:
                return listing.Names[index];
            case OldOfRow:
                return rows[index].OldName;
            case NewOfRow:
                return rows[index].NewName;
        }
        return {};
    }

    // The listed entry it is, or kNoRow. The listed names are the first the index holds, so
    // a name that is listed is always known by its entry.
    RowIndex EntryIndex() const { return (m_bits & 3) == Entry ? m_bits >> 2 : kNoRow; }

private:
    std::uint32_t m_bits = 0;  // 0 for none
};

// What the plan knows of one name: where it is kept, whether the listing holds it, and the
// first row to claim the file of that name and the name as its new one.
struct NameUse {
    NameRef Name;
    RowIndex RowOfOld = kNoRow;
    RowIndex RowOfNew = kNoRow;

    RowIndex Entry() const { return Name.EntryIndex(); }
};

// Every listed name and every new name in one flat table, sized once for all of them: no entry
// is allocated on its own and none ever moves, so a NameUse stays where it was found.
class NameIndex {
public:
    using Place = std::uint32_t;  // a use's slot
    static constexpr Place kNoPlace = std::numeric_limits<Place>::max();

    NameIndex(const FolderListing& listing, const std::vector<PlanRow>& rows)
        : m_listing(listing), m_rows(rows) {
        // Three quarters full at most: probes stay short, and at the largest folders the index
        // is the biggest thing the plan holds for a while.
        m_slots.resize((listing.Names.size() + rows.size()) * 4 / 3 + 16);
        for (RowIndex entry = 0; entry < listing.Names.size(); ++entry) {
            Use(listing.Names[entry], {NameRef::Entry, entry});
        }
    }

    // The use of `name`, or nullptr when neither the listing nor any row has brought it in.
    const NameUse* Find(std::string_view name) const {
        const Slot& slot = m_slots[SlotIndexOf(name, HashOf(name))];
        return slot.Use.Name.IsSet() ? &slot.Use : nullptr;
    }
    NameUse* Find(std::string_view name) {
        Slot& slot = m_slots[SlotIndexOf(name, HashOf(name))];
        return slot.Use.Name.IsSet() ? &slot.Use : nullptr;
    }

    // Whether a file bears the name or a row will give it.
    bool IsTaken(std::string_view name) const {
        const NameUse* use = Find(name);
        return use != nullptr && (use->Entry() != kNoRow || use->RowOfNew != kNoRow);
    }
    // Where the use of `name`, which `ref` names, is kept, brought in when it is new. A use
    // never moves, so its place can be kept instead of the name.
    Place Bring(std::string_view name, NameRef ref) {
        const std::uint32_t hash = HashOf(name);
        const std::size_t at = SlotIndexOf(name, hash);
        Slot& slot = m_slots[at];
        if (!slot.Use.Name.IsSet()) {
            slot.Use.Name = ref;
            slot.Hash = hash;
        }
        return static_cast<Place>(at);
    }
    NameUse& Use(std::string_view name, NameRef ref) { return At(Bring(name, ref)); }
    NameUse& At(Place place) { return m_slots[place].Use; }

    // The place of the use of the listed file that holds `newName` for the row of `oldName`,
    // or kNoPlace when the name is free; `newPlace` is the place of `newName` itself.
    Place HolderOf(Place newPlace, std::string_view newName, std::string_view oldName) {
        if (At(newPlace).Entry() != kNoRow) {
            return newPlace;
        }
        // "track.mp3" beside "Track.mp3": a second file on a drive that tells case apart, the
        // row's own file or another one on a drive that does not. Only the drive can tell.
        if (!MayHaveLookalike(newName) || !m_listing.IsTakenByOther ||
            !m_listing.IsTakenByOther(std::string(newName), std::string(oldName))) {
            return kNoPlace;
        }
        for (RowIndex entry = 0; entry < m_listing.Names.size(); ++entry) {
            const std::string_view name = m_listing.Names[entry];
            if (name != oldName && EqualIgnoringAsciiCase(name, newName)) {
                return Bring(name, {NameRef::Entry, entry});
            }
        }
        return kNoPlace;
    }

    // Gives back the memory of the index, which knows no name afterwards.
    void Forget() {
        m_slots = std::vector<Slot>();
        m_lowerCaseHashes = std::vector<std::uint32_t>();
    }

private:
    // Whether a listed name may equal `name` ignoring case; a hash that matches by chance only
    // costs a question to the drive. The hashes form a flat set of their own (0 marks a free
    // place, so every hash has its lowest bit set), built at the first name that needs it.
    bool MayHaveLookalike(std::string_view name) {
        if (m_lowerCaseHashes.empty()) {
            m_lowerCaseHashes.assign(m_listing.Names.size() * 3 / 2 + 1, 0);
            for (const std::string_view listed : m_listing.Names) {
                const std::uint32_t hash = LowerCaseHash(listed) | 1;
                LowerCasePlace(hash) = hash;
            }
        }
        return LowerCasePlace(LowerCaseHash(name) | 1) != 0;
    }
    std::uint32_t& LowerCasePlace(std::uint32_t hash) {
        std::size_t at = hash % m_lowerCaseHashes.size();
        while (m_lowerCaseHashes[at] != 0 && m_lowerCaseHashes[at] != hash) {
            at = at + 1 == m_lowerCaseHashes.size() ? 0 : at + 1;
        }
        return m_lowerCaseHashes[at];
    }

    // Sixteen bytes: the index holds three slots for every row.
    struct Slot {
        std::uint32_t Hash = 0;  // compared first: most names met on the way share their length
        NameUse Use;
    };

    static std::uint32_t HashOf(std::string_view name) {
        return static_cast<std::uint32_t>(std::hash<std::string_view>{}(name));
    }
    // Where `name` is, or the free slot where it would go: linear probing from its hash. The
    // table is never full, so a free slot is always found.
    std::size_t SlotIndexOf(std::string_view name, std::uint32_t hash) const {
        std::size_t at = hash % m_slots.size();
        for (;; at = at + 1 == m_slots.size() ? 0 : at + 1) {
            const Slot& slot = m_slots[at];
            if (!slot.Use.Name.IsSet() ||
                (slot.Hash == hash && slot.Use.Name.In(m_listing, m_rows) == name)) {
                return at;
            }
        }
    }

    const FolderListing& m_listing;
    const std::vector<PlanRow>& m_rows;
    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_lowerCaseHashes;
};

// Works the plan out in three passes: each row on its own in table order, then the rows whose
// new name is held by a file that does not move away after all, then the groups of moves.
class Planner {
public:
    Planner(const FolderListing& listing, RenamePlan& plan, std::uint64_t batch)
        : m_names(listing, plan.Rows),
          m_whyNoRenames(listing.WhyNoRenames),
          m_inodes(listing.Inodes),
          m_plan(plan),
          m_batch(batch),
          m_holder(plan.Rows.size(), NameIndex::kNoPlace) {}

    void JudgeRow(RowIndex index, bool folderOpened, bool built, bool leftOut);
    void ResolveHolders();
    void OrderMoves();

private:
    void Refuse(RowIndex index, RowReason reason) {
        m_plan.Rows[index].Outcome.State = RowState::Conflict;
        m_plan.Rows[index].Outcome.Reason = reason;
    }
    bool IsReady(RowIndex index) const {
        return m_plan.Rows[index].Outcome.State == RowState::Ready;
    }
    template <typename Visit>
    void ForEachGroup(Visit visit);
    void AddChain(RowIndex head);
    bool IsOneNameAlone(RowIndex index) const;
    void AddCycle(RowIndex first, std::uint32_t temporary);
    std::string FreeTemporaryName();
    void AddMove(RowIndex row, MoveKind kind, std::uint32_t temporary = 0) {
        m_plan.Moves.push_back({row, temporary, kind});
    }

    NameIndex m_names;
    std::optional<RenameFailure> m_whyNoRenames;
    const std::vector<std::uint64_t>& m_inodes;
    RenamePlan& m_plan;
    std::uint64_t m_batch;
    std::uint64_t m_nextTemporary = 0;
    // For each row, the place of the listed file its new name belongs to now (kNoPlace for
    // none), and once that is resolved the row of that file, which must move first (kNoRow for
    // none); and the row waiting on it. One list for both stages, so that a large folder holds
    // it once.
    std::vector<std::uint32_t> m_holder;
    std::vector<RowIndex> m_waiting;
    std::vector<bool> m_placed;
};

void Planner::JudgeRow(RowIndex index, bool folderOpened, bool built, bool leftOut) {
    PlanRow& row = m_plan.Rows[index];
    if (!built && !leftOut) {
        return Refuse(index, RowReason::TooLongToBuild);
    }
    // A row that keeps its name is still about a file: one the folder no longer lists is
    // told as missing, never passed over as unchanged.
    if (row.NewName == row.OldName && !leftOut) {
        if (!folderOpened) {
            return Refuse(index, RowReason::FolderGone);
        }
        const NameUse* const listed = m_names.Find(row.OldName);
        if (listed == nullptr || listed->Entry() == kNoRow) {
            return Refuse(index, RowReason::OldFileMissing);
        }
    }
    if (row.NewName == row.OldName || leftOut) {
        row.Outcome.State = leftOut ? RowState::LeftOut : RowState::Unchanged;
        // The file stays: a later row naming it cannot move it, nor take its name.
        NameUse& old = m_names.Use(row.OldName, {NameRef::OldOfRow, index});
        old.RowOfOld = old.RowOfOld == kNoRow ? index : old.RowOfOld;
        return;
    }
    if (!folderOpened) {
        return Refuse(index, RowReason::FolderGone);
    }
    if (WhyNameRefused(row.NewName) != NameRefusal::None) {
        return Refuse(index, RowReason::NameRefused);
    }
    if (const std::optional<DriveRefusal> refusal =
            RefusalBeforeRename(m_whyNoRenames, m_plan.Drive, row.NewName)) {
        const RowReason reason = ReasonOf(*refusal);
        row.Character =
            reason == RowReason::DriveCannotHoldCharacter ? refusal->Name.Character : '\0';
        return Refuse(index, reason);
    }
    // Each name is looked up once: a use found stays where it is while others are added.
    NameUse* const old = m_names.Find(row.OldName);
    if (old == nullptr || old->Entry() == kNoRow) {
        return Refuse(index, RowReason::OldFileMissing);
    }
    if (old->RowOfOld != kNoRow) {
        return Refuse(index, RowReason::DuplicateOldName);
    }
    const NameIndex::Place claimedPlace = m_names.Bring(row.NewName, {NameRef::NewOfRow, index});
    NameUse& claimed = m_names.At(claimedPlace);
    if (claimed.RowOfNew != kNoRow) {
        return Refuse(index, RowReason::DuplicateNewName);
    }
    old->RowOfOld = index;
    claimed.RowOfNew = index;
    if (m_plan.Device) {
        row.Inode = m_inodes[old->Entry()];
    }
    m_holder[index] = m_names.HolderOf(claimedPlace, row.NewName, row.OldName);
}

void Planner::ResolveHolders() {
    const std::size_t rowCount = m_plan.Rows.size();
    m_waiting.assign(rowCount, kNoRow);
    // Rows refused here free nothing, so the rows waiting on them are refused in turn.
    std::vector<RowIndex> refused;
    const auto refuseHeld = [&](RowIndex index) {
        Refuse(index, RowReason::TargetHeld);
        refused.push_back(index);
    };
    for (RowIndex index = 0; index < rowCount; ++index) {
        const NameIndex::Place place = std::exchange(m_holder[index], kNoRow);
        if (!IsReady(index) || place == NameIndex::kNoPlace) {
            continue;
        }
        const RowIndex holder = m_names.At(place).RowOfOld;
        // Two new names that one drive treats as the same can point at one file: the first
        // row waits on it, the others are refused.
        if (holder == kNoRow || !IsReady(holder) || m_waiting[holder] != kNoRow) {
            refuseHeld(index);
            continue;
        }
        m_holder[index] = holder;
        m_waiting[holder] = index;
    }
    while (!refused.empty()) {
        const RowIndex index = refused.back();
        refused.pop_back();
        const RowIndex waiting = m_waiting[index];
        if (waiting != kNoRow && IsReady(waiting)) {
            refuseHeld(waiting);
        }
    }
}

// A row alone whose new name the drive finds under its old one, as it finds "track.mp3" under
// "Track.mp3" where letter case is ignored: its file steps aside to a temporary name of the
// plan, as the first of a cycle does, so that the journal knows every name it passes through.
bool Planner::IsOneNameAlone(RowIndex index) const {
    const PlanRow& row = m_plan.Rows[index];
    return m_holder[index] == kNoRow && m_waiting[index] == kNoRow &&
           AreOneNameOnDrive(m_plan.Drive, row.OldName, row.NewName);
}

// Every ready row waits on at most one other and has at most one waiting on it, so the rows
// form paths and rings: each group is found by walking ahead to its path's head, or round its
// ring, from its first row in table order. `visit` hears of the head or the first row, and
// whether it is a ring.
template <typename Visit>
void Planner::ForEachGroup(Visit visit) {
    m_placed.assign(m_plan.Rows.size(), false);
    for (RowIndex index = 0; index < m_plan.Rows.size(); ++index) {
        if (!IsReady(index) || m_placed[index]) {
            continue;
        }
        RowIndex ahead = index;
        while (m_holder[ahead] != kNoRow && m_holder[ahead] != index) {
            ahead = m_holder[ahead];
        }
        const RowIndex start = m_holder[ahead] != kNoRow ? index : ahead;
        const bool isCycle = m_holder[ahead] != kNoRow || IsOneNameAlone(start);
        m_placed[start] = true;
        for (RowIndex next = m_waiting[start]; next != kNoRow && next != start;
             next = m_waiting[next]) {
            m_placed[next] = true;
        }
        visit(start, isCycle);
    }
}

void Planner::OrderMoves() {
    // The cycles' temporary names are found first, while the index still tells which names
    // are taken; the index then goes before the lists of moves are made, so that a large
    // folder never holds both.
    std::size_t groupCount = 0;
    ForEachGroup([&](RowIndex, bool isCycle) {
        ++groupCount;
        if (isCycle) {
            m_plan.TemporaryNames.push_back(FreeTemporaryName());
        }
    });
    m_names.Forget();
    const auto readyCount = static_cast<std::size_t>(
        std::count_if(m_plan.Rows.begin(), m_plan.Rows.end(),
                      [](const PlanRow& row) { return row.Outcome.State == RowState::Ready; }));
    // Every ready row makes one move, and a cycle one more: sized once, so the largest
    // folders are not copied as the lists grow.
    m_plan.Moves.reserve(readyCount + m_plan.TemporaryNames.size());
    m_plan.Groups.reserve(groupCount);
    std::uint32_t temporary = 0;
    ForEachGroup([&](RowIndex start, bool isCycle) {
        if (isCycle) {
            AddCycle(start, temporary++);
        } else {
            AddChain(start);
        }
    });
}

void Planner::AddChain(RowIndex head) {
    const std::size_t firstMove = m_plan.Moves.size();
    for (RowIndex index = head; index != kNoRow; index = m_waiting[index]) {
        AddMove(index, MoveKind::OldToNew);
    }
    const std::size_t moveCount = m_plan.Moves.size() - firstMove;
    if (moveCount > 1) {
        for (std::size_t move = firstMove; move < m_plan.Moves.size(); ++move) {
            m_plan.Rows[m_plan.Moves[move].Row].Outcome.Link = RowLink::Chain;
        }
    }
    m_plan.Groups.push_back(
        {static_cast<std::uint32_t>(firstMove), static_cast<std::uint32_t>(moveCount), false});
}

// The first row's file steps aside to a temporary name, which frees its old name for the row
// waiting on it, and so on round the ring; the last move frees the first row's new name.
void Planner::AddCycle(RowIndex first, std::uint32_t temporary) {
    const std::size_t firstMove = m_plan.Moves.size();
    AddMove(first, MoveKind::OldToTemporary, temporary);
    // A row alone on its way to a name its drive takes for its old one is no ring.
    for (RowIndex index = m_waiting[first]; index != first && index != kNoRow;
         index = m_waiting[index]) {
        AddMove(index, MoveKind::OldToNew);
        m_plan.Rows[first].Outcome.Link = RowLink::Cycle;
        m_plan.Rows[index].Outcome.Link = RowLink::Cycle;
    }
    AddMove(first, MoveKind::TemporaryToNew, temporary);
    m_plan.Groups.push_back({static_cast<std::uint32_t>(firstMove),
                             static_cast<std::uint32_t>(m_plan.Moves.size() - firstMove), true});
}

std::string Planner::FreeTemporaryName() {
    for (;;) {
        std::string name = TemporaryName(m_batch, m_nextTemporary++);
        if (!m_names.IsTaken(name)) {
            return name;
        }
    }
}

}  // namespace

std::string_view RenamePlan::NameAt(const PlannedMove& move, NamePlace place) const {
    switch (place) {
        case NamePlace::Old:
            return Rows[move.Row].OldName;
        case NamePlace::Temporary:
            return TemporaryNames[move.Temporary];
        case NamePlace::New:
            return Rows[move.Row].NewName;
        case NamePlace::Nowhere:
            break;
    }
    return {};
}

RenamePlan MakeRenamePlan(const FileTable& table, int fileCount, const NamingOptions& options,
                          const FolderListing& listing, std::uint64_t batch,
                          const std::vector<bool>& leftOutRows) {
    RenamePlan plan;
    const std::size_t rowCount = fileCount > 0 ? static_cast<std::size_t>(fileCount) : 0;
    // Sized once: the planner keeps views of the names.
    plan.Rows.resize(rowCount);
    plan.Drive = listing.Drive;
    if (listing.Device && listing.Inodes.size() == listing.Names.size()) {
        plan.Device = listing.Device;
    }
    // Building the names is the plan's largest share at large folders and each row's name
    // depends on that row alone, so the rows are named in parts, each part keeping its texts in
    // an arena of its own; judging them stays in table order on this thread. A row whose name
    // could not be built keeps a null view: every kept text, even an empty one, has a place.
    const unsigned parts = PartsFor(rowCount);
    std::vector<TextArena> partNames(parts - 1);
    WorkInParts(rowCount, parts, [&](std::size_t begin, std::size_t end, unsigned part) {
        TextArena& names = part == 0 ? plan.Names : partNames[part - 1];
        RowFields fields;
        for (std::size_t index = begin; index < end; ++index) {
            const int row = static_cast<int>(index) + 1;
            PlanRow& planRow = plan.Rows[index];
            planRow.OldName = names.Keep(table.Cell(FileTable::OldFile, row));
            ReadFieldsOfRow(table, row, fields);
            const std::optional<std::string> newName = BuildNewName(fields, options);
            if (newName) {
                planRow.NewName =
                    options.ReplaceWhatDriveCannotHold
                        ? names.Keep(ReplaceCharactersDriveCannotHold(plan.Drive, *newName))
                        : names.Keep(*newName);
            }
        }
    });
    for (TextArena& names : partNames) {
        plan.Names.Take(std::move(names));
    }
    Planner planner(listing, plan, batch);
    for (RowIndex index = 0; index < rowCount; ++index) {
        const std::size_t row = std::size_t{index} + 1;
        const bool leftOut = row < leftOutRows.size() && leftOutRows[row];
        planner.JudgeRow(index, listing.FolderOpened, plan.Rows[index].NewName.data() != nullptr,
                         leftOut);
    }
    planner.ResolveHolders();
    planner.OrderMoves();
    return plan;
}
