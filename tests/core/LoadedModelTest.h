#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/RenameModel.h"
#include "core/RowCounts.h"
#include "tests/support/FakeFileSystem.h"
#include "tests/support/ResultLines.h"
#include "tests/support/TempFolder.h"
#include "words/SummaryWords.h"

using Lines = std::vector<std::string>;

// A model on the real file system, through the fake one's hands for the tests that stage a
// fault, with a temporary folder to load.
class LoadedModelTest : public ::testing::Test {
protected:
    // Makes a file for each of `names` and loads the folder.
    void Load(const Lines& names) {
        for (const std::string& name : names) {
            m_folder.AddFile(name);
        }
        m_model.FolderPath = m_folder.Path();
        m_model.LoadFiles();
        ASSERT_EQ(m_model.FileCount(), static_cast<int>(names.size()));
    }

    void SetArtists(const Lines& artists) {
        for (std::size_t i = 0; i < artists.size(); ++i) {
            m_model.Table().SetCell(FileTable::Artist, static_cast<int>(i) + 1, artists[i]);
        }
    }

    std::vector<RowState> States() const {
        std::vector<RowState> states;
        for (const RowOutcome& report : m_model.Reports()) {
            states.push_back(report.State);
        }
        return states;
    }

    std::vector<RowReason> Reasons() const {
        std::vector<RowReason> reasons;
        for (const RowOutcome& report : m_model.Reports()) {
            reasons.push_back(report.Reason);
        }
        return reasons;
    }

    // The table rows the user left out.
    std::vector<int> LeftOutRows() const {
        std::vector<int> rows;
        for (int row = 1; row <= m_model.FileCount(); ++row) {
            if (m_model.IsLeftOut(row)) {
                rows.push_back(row);
            }
        }
        return rows;
    }

    std::vector<RowLink> Links() const {
        std::vector<RowLink> links;
        for (const RowOutcome& report : m_model.Reports()) {
            links.push_back(report.Link);
        }
        return links;
    }

    // The summary line the front ends show after the last Preview, or the last Rename or undo.
    std::string PlanSummary() const {
        return SummaryWords(CountRows(m_model.Reports()), SummaryOf::Plan);
    }
    std::string OutcomeSummary() const {
        return SummaryWords(CountRows(m_model.Reports()), SummaryOf::Outcome);
    }

    TempFolder m_folder;
    FakeFileSystem m_fileSystem;
    RenameModel m_model{m_fileSystem};
};
