#pragma once

#include <cstdint>

/// The processor time that one file's scripts may take while no load is under way, when the stage plays: a share of
/// each second, kept up to the bound of one run. A script that takes most of its bound at every event would otherwise
/// cost that at every event; with this it spends what is left and is stopped, and costs its file a share of the time.
/// It fills by the program's clock. The files of one stage, and those of one dancer, also share one (ScopedPlayTime).
class ScriptTimeAllowance {
public:
    /// Of each second, the scripts of one file may take this part.
    static constexpr std::uint64_t kShareDivisor = 20;

    /// What the next run may take: what is left, up to `capNs`, the run's own bound.
    std::uint64_t Left(std::uint64_t capNs);
    void Spend(std::uint64_t ns);
    /// Holds `leftNs` from now on, and fills from there: what a load had left of its account when it ended, for the
    /// files that it loaded, so that a load that spent it plays on with nothing until the share of each second fills
    /// it.
    void Start(std::uint64_t leftNs);

private:
    /// A file's first run finds it full.
    std::uint64_t m_leftNs = UINT64_MAX;
    std::uint64_t m_filledAtNs = 0;
};
