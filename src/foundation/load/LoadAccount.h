#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

/// What opening one stage or one dancer may spend on the work that its files ask of the host: every run of their
/// scripts and the reading of their results, compiling, decoding their pictures and making their models. The bounds of
/// one run, one picture or one file each hold one piece of that work; this holds the sum, which is what a user waits
/// for. Once it is spent the rest of the load goes on without what would overrun it (no more scripts of its files,
/// textures without their images, models without further children), and the log names the file that spent it, once.
///
/// An account is current on the thread that opened it while its scope lives (ScopedLoadAccount). A load inside another,
/// such as a model that a stage's birds show, spends the outer one.
class LoadAccount {
public:
    struct Budget {
        /// Processor time of the work charged.
        std::uint64_t processorNs = 0;
        /// Bytes that the files make the host hold: the texels of their pictures. What their scripts hold and return
        /// is held to the bound on memory of each run.
        std::size_t bytes = 0;
        /// Models made, children included.
        std::size_t models = 0;
    };

    LoadAccount(const char* szLoad, const Budget& budget);
    LoadAccount(const LoadAccount&) = delete;
    LoadAccount& operator=(const LoadAccount&) = delete;

    /// The account of the load under way on this thread, or null.
    static LoadAccount* Current();

    /// False once the account is spent: nothing more is to be done for the load's files.
    bool HasLeft() const { return !m_bSpent; }
    /// Whether the models charged are within their bound: a load that spent the rest of its account still makes its
    /// models until then, bare (without their scripts, the images of their textures and further children).
    bool HasModelsLeft() const { return m_used.models <= m_budget.models; }

    /// The processor time that the next piece of work may take, for its own bound; 0 once spent.
    std::uint64_t ProcessorNsLeft() const;

    /// Each charges work done for a file of the load, and is false once the account is spent, by this charge or an
    /// earlier one. The first charge that overruns names its file in the log.
    bool ChargeProcessorNs(std::uint64_t ns, const char* szFile);
    bool ChargeBytes(std::size_t bytes, const char* szFile);
    bool ChargeModel(const char* szFile);

    /// Marks the account spent by a file whose work was stopped at what the account had left; logs as a charge does.
    void Spend(const char* szFile);

    /// The load's one `Kept`, made on first use and gone with the account: what the load's files share while it lasts,
    /// such as a file that many of them name.
    template <class Kept>
    Kept& Keep()
    {
        std::shared_ptr<void>& pKept = m_kept[std::type_index(typeid(Kept))];
        if (!pKept)
            pKept = std::make_shared<Kept>();
        return *static_cast<Kept*>(pKept.get());
    }

    const Budget& Used() const { return m_used; }
    const Budget& GetBudget() const { return m_budget; }
    const std::string& SpentBy() const { return m_strSpentBy; }

private:
    friend class ScopedLoadAccount;

    bool Overrun(const char* szFile, const char* szWhat);

    std::string m_strLoad;
    Budget m_budget;
    Budget m_used;
    bool m_bSpent = false;
    std::string m_strSpentBy;
    std::map<std::type_index, std::shared_ptr<void>> m_kept;
};

/// Opens an account for a load on this thread, or joins the one under way: one load inside another spends the outer
/// account, so that a stage's models cost the stage.
class ScopedLoadAccount {
public:
    ScopedLoadAccount(const char* szLoad, const LoadAccount::Budget& budget);
    ~ScopedLoadAccount();
    ScopedLoadAccount(const ScopedLoadAccount&) = delete;
    ScopedLoadAccount& operator=(const ScopedLoadAccount&) = delete;

    LoadAccount& Account() { return *m_pAccount; }

private:
    std::optional<LoadAccount> m_own;
    LoadAccount* m_pAccount;
};

/// Charges the processor time that this thread takes while it lives to the current account, if any, for a file. Work
/// inside other such work is charged once, by the outermost.
class ScopedLoadWork {
public:
    explicit ScopedLoadWork(const char* szFile);
    ~ScopedLoadWork();
    ScopedLoadWork(const ScopedLoadWork&) = delete;
    ScopedLoadWork& operator=(const ScopedLoadWork&) = delete;

    /// Whether such work is under way on this thread, which then charges all that the thread does.
    static bool IsUnderWay();

private:
    LoadAccount* m_pAccount;
    const char* m_szFile;
    std::uint64_t m_startNs = 0;
    bool m_bOutermost = false;
};

/// While it lasts, accounts opened on any thread get this budget in place of theirs, for tests that cannot spend the
/// real one.
class ScopedLoadBudgetForTests {
public:
    explicit ScopedLoadBudgetForTests(const LoadAccount::Budget& budget);
    ~ScopedLoadBudgetForTests();
    ScopedLoadBudgetForTests(const ScopedLoadBudgetForTests&) = delete;
    ScopedLoadBudgetForTests& operator=(const ScopedLoadBudgetForTests&) = delete;

private:
    std::optional<LoadAccount::Budget> m_outer;
};
