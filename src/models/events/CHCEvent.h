#pragma once

#include <cstdint>
#include <memory>

class CHCCombineAct;
class CHCCombineActPlayer;
class Record;
class V3DDevice;
class VFile;

enum class HCEventType : std::int32_t { Unknown = -1, Gfx = 100, Sound, ChildAct, Color, Attack, Script };

/// Something that happens at a time of a combined action. It is data that all players of the action share; what it
/// leaves running is a CHCEventInst. Times are milliseconds.
class CHCEvent {
public:
    static constexpr std::uint32_t kAllKinds = 0xFFFFFFFF;
    static constexpr std::uint32_t kNever = 0xFFFFFFFF;

    /// The kind's bit in a channel's mask.
    static constexpr std::uint32_t GetKindBit(HCEventType type)
    {
        return 1u << (static_cast<int>(type) - static_cast<int>(HCEventType::Gfx));
    }

    /// Null for an unknown type.
    static std::unique_ptr<CHCEvent> Create(CHCCombineAct* pOwner, HCEventType type);

    /// Reads a whole record. Null when the record fails, and for an unknown type, of which only the type is read.
    static std::unique_ptr<CHCEvent> Read(CHCCombineAct* pOwner, Record& record);
    static std::unique_ptr<CHCEvent> LoadFromFile(CHCCombineAct* pOwner, VFile* pFile, std::uint32_t dwVersion);

    /// Reads the type of an effect or a sound in the oldest files; Load goes on from there. Null for other types.
    static std::unique_ptr<CHCEvent> LoadOldFx(CHCCombineAct* pOwner, Record& record);

    virtual ~CHCEvent() = default;

    virtual HCEventType GetType() const = 0;
    /// Null for a co-effect.
    CHCCombineAct* GetOwner() const { return m_pOwner; }

    /// Reads the kind's own part of a record.
    bool Load(VFile* pFile, std::uint32_t dwVersion);
    /// Writes the whole record, in the newest layout.
    bool Save(VFile* pFile) const;
    /// The whole record, in the record's version.
    bool Write(Record& record) const;

    virtual void Init(V3DDevice*) {}

    /// Whether the event fired.
    virtual bool Start(CHCCombineActPlayer& player) = 0;

    /// Takes over the data of an event of the same kind, but not its owner.
    CHCEvent& Copy(const CHCEvent& source);

    std::uint32_t m_dwStartTime = 0;
    std::uint32_t m_dwTimeSpan = kNever; ///< the time of the action, not the age, at which the instance is dropped
    bool m_bOnce = false;                ///< silent while a base action repeats

protected:
    CHCEvent() = default;
    CHCEvent(const CHCEvent&) = default;
    CHCEvent& operator=(const CHCEvent&) = default;

    /// Before the base part came, each kind had the start time under a key of its own.
    void OldStartTimeField(Record& record, const char* szKey);

private:
    void BaseFields(Record& record);
    virtual void KindFields(Record& record) = 0;
    virtual void Assign(const CHCEvent& source) = 0;

    CHCCombineAct* m_pOwner = nullptr;
};

/// Gives an event class its type id and its copying.
template <class Kind, HCEventType kKind, class Base = CHCEvent>
class CHCEventKind : public Base {
public:
    static constexpr HCEventType kType = kKind;

    HCEventType GetType() const final { return kKind; }

private:
    void Assign(const CHCEvent& source) override { static_cast<Kind&>(*this) = static_cast<const Kind&>(source); }
};

/// Null, and the event is gone, when it is of another kind.
template <class Kind>
std::unique_ptr<Kind> EventCast(std::unique_ptr<CHCEvent> pEvent)
{
    const bool bMatches = pEvent && pEvent->GetType() == Kind::kType;
    return std::unique_ptr<Kind>(bMatches ? static_cast<Kind*>(pEvent.release()) : nullptr);
}

/// A copy without an owner.
template <class Kind>
std::unique_ptr<Kind> CopyOfEvent(const Kind& event)
{
    auto pCopy = std::make_unique<Kind>();
    pCopy->Copy(event);
    return pCopy;
}
