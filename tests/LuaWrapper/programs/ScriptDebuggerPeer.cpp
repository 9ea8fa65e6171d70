// Plays the script debugger in a second process, without any of the host's code for messages.
//
//   ScriptDebuggerPeer <name suffix> <step>...
//
// It prints "ready", goes through the steps, and prints every message that it takes, one to a line. Steps:
//
//   take                 takes one message          stop            takes messages up to a stop
//   die                  is killed                  oversize        sends a length beyond the block
//   <type>|<field>|...   sends: a field is b:<byte>, i:<integer>, n:<name> or t:<bytes>

#include "platform/os/Clock.h"
#include "platform/os/Format.h"
#include "platform/os/Gbk.h"
#include "platform/os/NamedEvent.h"
#include "platform/os/NamedLock.h"
#include "platform/os/Numbers.h"
#include "support/foundation/ByteBuilder.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// Two minutes, after which Await ends the process.
constexpr std::uint32_t kPatienceMs = 120'000;
constexpr std::size_t kBlockSize = 8'388'608;
// Seven fields of four bytes, 28 in all, and the name area of 510. Send writes this layout and
// Take finds the payload behind it.
constexpr std::size_t kHeaderSize = 538;
// In bytes: 255 UTF-16 characters, padded with zeros.
constexpr std::size_t kNameSize = 510;

// Reads a payload from front to back. The reads share one position, so they must come in the order
// of the layout. The bytes are not copied and must outlive the reader.
class PayloadReader {
public:
    explicit PayloadReader(ByteView bytes) : m_rest(bytes) {}

    std::size_t Left() const { return m_rest.size(); }
    int Integer() { return static_cast<int>(U32At(Take(4), 0)); }

    // The size is in bytes and must be even. The text ends at its first zero character, which
    // drops the padding of a fixed-size name.
    std::string Wide(std::size_t size)
    {
        std::u16string text(size / 2, 0);
        std::ranges::copy(Take(size), reinterpret_cast<std::uint8_t*>(text.data()));
        return os::Utf16ToUtf8(text.c_str());
    }

    /// "name=value", and its children in braces. Addresses, which differ from run to run, become "@".
    std::string Node()
    {
        // The table index and the third text are not printed, but they must be read to reach what
        // follows.
        Integer();
        const std::string name = Wide(Integer());
        const std::string value = Wide(Integer());
        Wide(Integer());
        const std::string address = Wide(Integer());

        std::string children;
        for (int count = Integer(); count > 0; --count)
            children += Node() + (count > 1 ? " " : "");
        // The root has no name, so just its children are shown.
        if (name.empty())
            return '{' + children + '}';
        const bool isAddress = !address.empty() && value == address;
        return name + '=' + (isAddress ? "@" : value) + (children.empty() ? "" : '{' + children + '}');
    }

private:
    // Returns the first bytes and moves on past them. The size must not exceed Left(), as a span
    // does not check it.
    ByteView Take(std::size_t size) { return std::exchange(m_rest, m_rest.subspan(size)).first(size); }

    ByteView m_rest;
};

std::string Describe(std::uint32_t type, ByteView payload)
{
    PayloadReader reader(payload);
    // A tree comes after one integer, which has to be taken before the root node.
    if (type == 7 || type == 8) {
        reader.Integer();
        return reader.Node();
    }
    if (type == 0 || type == 2) {
        std::string text = reader.Wide(kNameSize);
        if (type == 2) {
            text += ':' + std::to_string(reader.Integer());
            text += ' ' + reader.Wide(reader.Left());
        }
        return os::Format("%s (%zu bytes)", text.c_str(), payload.size());
    }
    // These are read in statements of their own, because the order in which a call's arguments are
    // evaluated is not fixed. Newlines become semicolons so that a message stays on one line.
    const int line = reader.Integer();
    const std::string name = reader.Wide(kNameSize);
    return os::Format("%s:%d [%s]", name.c_str(), line, os::Replace(reader.Wide(reader.Left()), '\n', ';').c_str());
}

// The value starts behind the letter and the colon: "i:12" gives the four bytes of 12. A field
// shorter than two characters makes substr throw.
Bytes BuildPayload(std::span<const std::string> fields)
{
    ByteBuilder payload;
    for (const std::string& field : fields) {
        const std::string value = field.substr(2);
        if (field[0] == 'b') {
            payload.U8(static_cast<std::uint8_t>(os::ToInt(value)));
        } else if (field[0] == 'i') {
            payload.I32(os::ToInt(value));
        } else if (field[0] == 't') {
            payload.Text(value);
        } else {
            std::u16string name = os::Utf8ToUtf16(value);
            // Pads a short name and cuts a long one: "main.lua" gets 247 zero characters after its
            // 8.
            name.resize(kNameSize / 2);
            for (const char16_t character : name)
                payload.U16(character);
        }
    }
    return payload;
}

// The debugger's end of the shared block. m_read announces a message in the block and m_write that
// the block is free. Send repeats the ids that the last Take saw, so they are zero until a message
// has been taken.
class Debugger {
public:
    bool Open()
    {
        return m_block.Open("Scriptscope_FileMap", kBlockSize) && m_block.Map()
               && m_write.Open("Scriptscope_Event_Write", true) && m_read.Open("Scriptscope_Event_Read", false)
               && m_lock.Acquire("Scriptscope");
    }

    void Run(const std::string& step)
    {
        if (step == "take") {
            Take();
        } else if (step == "stop") {
            // Messages before the stop, type 4, are printed on the way, since Take prints what it
            // takes.
            while (Take() != 4) {}
        } else if (step == "die") {
            // The signal cannot be caught, so no destructor runs and nothing is released in an
            // orderly way.
            std::raise(SIGKILL);
        } else if (step == "oversize") {
            // Just the length is too large, 8,388,071 where 8,388,070 bytes fit behind the header;
            // the payload itself is empty.
            Send(16, {}, kBlockSize - kHeaderSize + 1);
        } else {
            // Starting with one field makes a step without a bar a bare type. "12|i:5" splits into
            // "12" and "i:5".
            std::vector<std::string> fields(1);
            for (const char byte : step)
                byte == '|' ? void(fields.emplace_back()) : fields.back().push_back(byte);
            const Bytes payload = BuildPayload(std::span(fields).subspan(1));
            Send(os::ToInt(fields[0]), payload, payload.size());
        }
    }

private:
    static void Await(os::NamedEvent& event)
    {
        if (!event.Wait(kPatienceMs))
            std::exit(1);
    }

    std::uint32_t Take()
    {
        const ByteView slot = m_block.Bytes();
        // The number at offset 8 tells the sender: Send writes 1 there, and a message from the
        // program has 0.
        for (Await(m_read); U32At(slot, 8) != 0; Await(m_read)) {
            // Our own command, which the program has yet to take.
            m_read.Set();
            os::Sleep(1);
        }
        m_uProcessId = U32At(slot, 0);
        m_uDebugId = U32At(slot, 4);
        const std::uint32_t type = U32At(slot, 12);
        std::printf("%u %s\n", type, Describe(type, slot.subspan(kHeaderSize, U32At(slot, 16))).c_str());
        // Set only after printing, because Describe reads straight from the shared block, which
        // the program may overwrite from here on.
        m_write.Set();
        return type;
    }

    // The length is passed apart from the payload so that a step can announce more than it sends.
    void Send(int type, ByteView payload, std::size_t length)
    {
        ByteBuilder message;
        message.U32(m_uProcessId).U32(m_uDebugId).U32(1).I32(type).U32(static_cast<std::uint32_t>(length));
        message.U32(static_cast<std::uint32_t>(os::SystemNanoseconds() / os::kNanosecondsPerMillisecond));
        message.U32(0xFFFFFFFF).Zeros(kNameSize).Append(payload);
        // The block must be free before the copy, and the copy complete before m_read is set, or
        // the other side could read a half-written message.
        Await(m_write);
        std::ranges::copy(message.Build(), m_block.Bytes().begin());
        m_read.Set();
    }

    os::NamedLock m_lock;
    os::SharedMemory m_block;
    os::NamedEvent m_write;
    os::NamedEvent m_read;
    std::uint32_t m_uProcessId = 0;
    std::uint32_t m_uDebugId = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    // Flushes at each newline even into a pipe, so lines printed before a kill are not lost.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    // Must come before Open, which opens the shared objects by name.
    os::SetSharedNameSuffix(argv[1]);

    Debugger debugger;
    if (!debugger.Open())
        return 1;
    std::puts("ready");
    // With no steps the range is empty and the process ends after "ready".
    for (const char* step : std::span(argv + 2, argv + argc))
        debugger.Run(step);
    return 0;
}
