#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "tests/support/CrashRecorder.h"

// What a drive keeps of the changes made before the power went.
enum class PersistenceModel {
    // Every change to a folder's entries or to a file's bytes made before a sync of that folder
    // or that file persists; of the later ones, each folder and each file keeps the first few in
    // the order they were made, or none, and a write may be cut part way. Folders and files keep
    // theirs independently of each other: un-synced renames in different folders may persist
    // out of order.
    SyncedPersistRestMayBeLost,
    // ext4 with data=ordered: changes to entries go through one journal for the whole drive, so
    // they persist in the order they were made, each sync persisting every one made before it;
    // a file's bytes persist up to its last sync, later writes in order or not at all (data
    // written back late, after the entries that name the file).
    Ext4DataOrdered,
    // A drive that answers every sync at once and writes in its own time, as some USB sticks
    // do: each folder and each file keeps the first few of its changes in order, or none,
    // whatever the syncs said. Nothing can be promised on it but that no file is lost, and that
    // a journal it tore is never trusted.
    SyncsIgnored,
};

const char* NameOf(PersistenceModel model);

// Calls `visit` once with each distinct state that a power cut at any moment of `changes` may
// leave, under `model`, starting from `start` (taken as durable): the moment before the first
// change, between any two, and after the last.
void ForEachCrashState(const DiskState& start, const std::vector<DiskChange>& changes,
                       PersistenceModel model, const std::function<void(const DiskState&)>& visit);
