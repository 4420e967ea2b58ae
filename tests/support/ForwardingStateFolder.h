#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fileops/StateFolder.h"

// Hands every call to a real journal folder; a test's folder derives from it and overrides only
// the calls it stands in the way of.
class ForwardingStateFolder : public StateFolder {
public:
    explicit ForwardingStateFolder(StateFolder& real) : m_real(real) {}

    bool WriteNewInBlocks(const std::string& name, const BlockSource& source) override {
        return m_real.WriteNewInBlocks(name, source);
    }
    bool Rename(const std::string& from, const std::string& to) override {
        return m_real.Rename(from, to);
    }
    bool RenameWithoutSync(const std::string& from, const std::string& to) override {
        return m_real.RenameWithoutSync(from, to);
    }
    bool Remove(const std::string& name) override { return m_real.Remove(name); }
    void SyncNames() override { m_real.SyncNames(); }
    std::vector<std::string> Names() const override { return m_real.Names(); }
    std::optional<std::string> Read(const std::string& name, std::size_t maxBytes) const override {
        return m_real.Read(name, maxBytes);
    }
    std::unique_ptr<StateHold> Hold(const std::string& name) override { return m_real.Hold(name); }
    bool IsHeld(const std::string& name) const override { return m_real.IsHeld(name); }

private:
    StateFolder& m_real;
};
