// Reads what the benchmark programs wrote with --benchmark_out and prints one table: each figure that Taktorin aims
// at, beside its goal, and whether it is met.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {

// Results gathers the benchmark runs of the JSON files named on the command line into one map, and
// Figures() builds the fixed list of rows, each with a function that draws its number from that
// map. The numbers travel as Value, which carries either a figure or the reason for its absence
// through divisions and scalings, so a ratio of missing runs still explains itself in the table.
// main reads the files first, then measures each figure, settles its goal and verdict, and stores
// the texts as rows. Printing comes last, because the column widths depend on the whole set of
// rows.
constexpr double kFrameMs60Hz = 1000.0 / 60;
/// "In line with their number": ten times the work costs at most fifteen times as much.
constexpr double kLinearSlack = 1.5;
/// What a reader may cost beside reading the lines of its file.
constexpr double kFewTimes = 3;

/// A measured number, or why there is none.
struct Value {
    // Empty means that `why` is what the table prints in the Measured column. Check it before
    // dereferencing.
    std::optional<double> number;
    QString why;
    /// False where a run that it needs is in none of the files, as when the benchmarks of one folder alone ran.
    bool bRun = true;

    // bRun stays true here: the benchmark ran but gave no usable number, so its goal counts as run
    // and not met. NotRun clears the flag, which takes the goal out of both counts.
    static Value Missing(const QString& reason) { return {std::nullopt, reason}; }
    static Value NotRun() { return {std::nullopt, "not run", false}; }
};

// A missing operand is handed on whole, with its reason and its bRun flag, and the left one goes
// first. If `a` failed and `b` was not run, the quotient says that it failed and still counts as
// run.
Value operator/(const Value& a, const Value& b)
{
    if (!a.number)
        return a;
    if (!b.number)
        return b;
    // An infinite quotient would pass an AtLeast goal, so a zero divisor becomes a missing value
    // instead.
    if (*b.number == 0)
        return Value::Missing("divided by 0");
    return {*a.number / *b.number, {}};
}

// A missing value passes through unscaled, so its reason and its bRun flag survive unit
// conversions.
Value operator*(const Value& a, double factor)
{
    return a.number ? Value{*a.number * factor, {}} : a;
}

/// The runs of every file, by their names.
class Results {
public:
    // Adds one file to what earlier calls gathered. It returns false, with nothing changed, if the
    // file cannot be opened or does not hold a JSON object. An object without a "benchmarks" array
    // is accepted and adds no runs.
    bool Read(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
        if (!document.isObject())
            return false;
        // The first entry is the average over the last minute, the nearest to the state of the
        // machine when the program began. The list can be empty, and then the highest load so far
        // stands.
        const QJsonArray load = document["context"]["load_avg"].toArray();
        if (!load.isEmpty())
            m_dHighestLoad = std::max(m_dHighestLoad, load[0].toDouble());
        // Each file overwrites the count, so the last one read decides what the closing line
        // prints.
        m_iCores = document["context"]["num_cpus"].toInt();
        // Aggregates are statistics over repetitions, such as the mean, not runs of their own.
        // Since insert replaces an entry of the same name, the last repetition of a run is the one
        // kept, and a later file wins over an earlier one.
        for (const QJsonValue run : document["benchmarks"].toArray()) {
            if (run["run_type"].toString() != "aggregate")
                m_runs.insert(run["name"].toString(), run.toObject());
        }
        return true;
    }

    /// Of the run named by Find.
    Value Counter(const QString& name, const QString& counter) const
    {
        // The tests below go from the run to the counter, so that the reason given is the most
        // basic one. Google Benchmark writes user counters beside its own fields in a run's
        // object, which is why "real_time" can be read here just like "ratio". The number comes
        // back as it was written, with no conversion of units.
        const QJsonObject* pRun = Find(name);
        if (!pRun)
            return Value::NotRun();
        // This comes before the look for the counter: a run that was skipped with an error may
        // lack its counters, and its message says more than "no ratio" would.
        if ((*pRun)["error_occurred"].toBool())
            return Value::Missing("failed: " + (*pRun)["error_message"].toString());
        // Without this test a missing field would read as 0 and would meet an AtMost goal.
        if (!pRun->contains(counter))
            return Value::Missing("no " + counter);
        return {(*pRun)[counter].toDouble(), {}};
    }

    /// The wall-clock time of one iteration.
    Value Milliseconds(const QString& name) const
    {
        // Holds how many of each unit make a millisecond, so the time is multiplied by the
        // inverse: 2500 us * (1 / 1000) = 2.5 ms. An unknown unit is taken as milliseconds.
        static const QMap<QString, double> kPerMillisecond{{"ns", 1e6}, {"us", 1e3}, {"ms", 1}, {"s", 1e-3}};
        const Value time = Counter(name, "real_time");
        // This may be null. It is dereferenced only where `time` has a number, and Counter gives
        // one only for a run that Find has found.
        const QJsonObject* pRun = Find(name);
        return time.number ? time * (1 / kPerMillisecond.value((*pRun)["time_unit"].toString(), 1)) : time;
    }

    /// How much more one item of the large run costs than one of the small run.
    Value GrowthPerItem(const QString& small, double smallItems, const QString& large, double largeItems) const
    {
        // If 64 items take 0.1 ms and 16,384 take 30 ms, the time grows 300-fold for 256 times the
        // items, so the result is 300 / 256 = 1.17. Purely linear work gives 1. If both runs lack
        // a number, the reason shown is that of the large one.
        return (Milliseconds(large) * (1 / largeItems)) / (Milliseconds(small) * (1 / smallItems));
    }

    double HighestLoad() const { return m_dHighestLoad; }
    int Cores() const { return m_iCores; }

private:
    /// The run whose name is `name`, or begins with it and a slash.
    const QJsonObject* Find(const QString& name) const
    {
        // The slash keeps "TextureLookup/10" from matching "TextureLookup/1000", while
        // "DataFileSort" still finds "DataFileSort/iterations:30", the form in which Google
        // Benchmark names a run with a fixed iteration count. The map is sorted, so an exact name
        // comes before its longer forms and is preferred; among several longer forms, the first in
        // key order is taken.
        for (auto run = m_runs.begin(); run != m_runs.end(); ++run) {
            if (run.key() == name || run.key().startsWith(name + '/'))
                return &run.value();
        }
        // Counter turns this null into "not run". A pointer that is not null leads into m_runs, so
        // it must not be kept across another Read.
        return nullptr;
    }

    // Holds the whole JSON object of a run, so a new counter in a benchmark needs no change here,
    // only a Figure that names it.
    QMap<QString, QJsonObject> m_runs;
    // Stays 0 if none of the files records a load.
    double m_dHighestLoad = 0;
    int m_iCores = 0;
};

// AtMost and AtLeast accept the goal itself, Below does not. Report and ByTest rows are shown but
// left out of the count of goals; a Report row has a measurement, a ByTest row has none.
enum class Aim { AtMost, Below, AtLeast, Exactly, Report, ByTest };

// One row of the table before it is measured. The builder functions below fill the members by
// position, so a new member in the middle would shift their values.
struct Figure {
    // Only the pointer is kept, so pass a string literal or something else that outlives the list.
    const char* szArea;
    QString what;
    // Called once from main, after the files have been read. It reports trouble through the Value
    // that it returns.
    std::function<Value(const Results&)> measure;
    Aim aim = Aim::Report;
    // In the same unit as the measured number. Where computedGoal is set, main overwrites this
    // before using it.
    double goal = 0;
    // Must not be null, since its first character is read to see whether there is a unit; empty
    // means none.
    const char* szUnit = "";
    /// Where the goal depends on the machine.
    std::function<std::optional<double>(const Results&)> computedGoal = {};
};

// Builds a row from a single counter. The unit is only printed and converts nothing, so it has to
// be the one in which the benchmark writes the counter.
Figure Counter(const char* szArea, QString what, QString run, QString counter, Aim aim = Aim::Report, double goal = 0,
               const char* szUnit = "")
{
    // Captured by value: the lambda is called long after the parameters `run` and `counter` are
    // gone.
    return {szArea, std::move(what), [=](const Results& results) { return results.Counter(run, counter); }, aim,
            goal,   szUnit};
}

// The goal is in milliseconds too, whatever unit the benchmark reports in, because Milliseconds
// converts the time before the two are compared.
Figure Time(const char* szArea, QString what, QString run, Aim aim = Aim::Report, double goal = 0)
{
    return {szArea, std::move(what), [=](const Results& results) { return results.Milliseconds(run); }, aim, goal,
            "ms"};
}

// Compares whole times, not times per item, so the goal must allow for the difference in size.
// Listing 5,000 files against 500 has a goal of 15, ten times the files with a slack of 1.5,
// whereas a lookup among 5,000 textures against 10 has 1.5 alone, since its time should hardly
// grow.
Figure TimeRatio(const char* szArea, QString what, QString run, QString baseline, Aim aim, double goal)
{
    return {szArea,
            std::move(what),
            [=](const Results& results) { return results.Milliseconds(run) / results.Milliseconds(baseline); },
            aim,
            goal,
            "x"};
}

// The item counts must be those behind the two run names, as nothing here derives them from the
// names. The result is a growth per item, so the same slack serves for any pair of sizes.
Figure Linear(const char* szArea, QString what, QString small, double smallItems, QString large, double largeItems)
{
    return {szArea,
            std::move(what),
            [=](const Results& results) { return results.GrowthPerItem(small, smallItems, large, largeItems); },
            Aim::AtMost,
            kLinearSlack,
            "x"};
}

/// The most that any of the runs allocates while it is timed: none may.
Figure NoAllocations(const char* szArea, QString what, QStringList runs)
{
    return {szArea, std::move(what),
            [=](const Results& results) {
                // Starts as a real 0, the value that meets the goal when none of the runs
                // allocates.
                Value most{0.0, {}};
                for (const QString& run : runs) {
                    const Value allocations = results.Counter(run, "allocations");
                    // One run without a number leaves the whole figure without one; otherwise
                    // zeros from the remaining runs would pass for a full result.
                    if (!allocations.number)
                        return allocations;
                    // The maximum rather than the sum: counts of 0, 0 and 2 show as 2, the worst
                    // single run.
                    most.number = std::max(*most.number, *allocations.number);
                }
                return most;
            },
            Aim::Exactly, 0};
}

Figure Tested(const char* szArea, QString what)
{
    // This is not a failure although it uses Missing: the text fills the Measured column, and main
    // leaves ByTest rows out of its counts.
    return {szArea, std::move(what), [](const Results&) { return Value::Missing("a test checks it"); }, Aim::ByTest};
}

// Appends one row for each stage of a frame. The leading spaces in the label set these rows under
// the one added before them, so call it right after the row of the frame itself.
void AddFrameTimes(std::vector<Figure>& figures, const char* szArea, const QString& run)
{
    // Each name with " us" added must equal a counter of the run letter for letter, or its row
    // reads "no ..." followed by that name.
    static const char* const kStages[] = {"Event tick time",    "World tick time",           "Player model tick time",
                                          "Gfx tick time",      "Other tick time",           "Total tick time",
                                          "Screen render time", "World render time",         "Player model render time",
                                          "Gfx render time",    "Player shadow render time", "World shadow render time",
                                          "Other render time",  "Begin and end render time", "Total render time"};
    for (const char* szStage : kStages)
        figures.push_back(
            Counter(szArea, QString("  %1").arg(szStage), run, QString(szStage) + " us", Aim::Report, 0, "us"));
}

// The order of the list is the order of the table. It is built in pieces so that the stage times
// can follow their own frame: the first piece ends with PreviewFrame, the second with the rows
// about StageFrame.
std::vector<Figure> Figures()
{
    // The run and counter names are the link to the benchmark programs. After a benchmark is
    // renamed, its row turns to "not run" and its goal drops out of the count without an error, so
    // change both together.
    std::vector<Figure> figures = {
        Counter("foundation", "packed 16 KiB file, 10 entries, to zlib", "ReadPackedFile/entries:10/bytes:16384",
                "ratio", Aim::AtMost, 1.2, "x"),
        Counter("foundation", "packed 256 KiB file, 10 entries, to zlib", "ReadPackedFile/entries:10/bytes:262144",
                "ratio", Aim::AtMost, 1.2, "x"),
        Counter("foundation", "packed 16 KiB file, 50,000 entries, to zlib", "ReadPackedFile/entries:50000/bytes:16384",
                "ratio", Aim::AtMost, 1.2, "x"),
        Counter("foundation", "packed 256 KiB file, 50,000 entries, to zlib",
                "ReadPackedFile/entries:50000/bytes:262144", "ratio", Aim::AtMost, 1.2, "x"),
        // Once for each of its three names at most, however often it is resolved.
        Counter("platform", "folder listings in all resolves of a wrong-case path, 5,000 files",
                "ResolvePath/WrongCase/5000", "folder_scans", Aim::AtMost, 3),
        TimeRatio("foundation", "1,000 small blocks, to malloc", "SmallBlocks<VMemAlloc, VMemFree>",
                  "SmallBlocks<std::malloc, std::free>", Aim::Report, 0),
        Counter("sound", "ReadAllData of 4 minutes, to a bare ov_read loop", "ReadAllDataOfFourMinutes",
                "ratio_to_ov_read", Aim::AtMost, 1.1, "x"),
        Counter("sound", "a segment's decode and spectrum, of its playing time", "DecodeAndSpectrumOfASegment",
                "percent_of_playing_time", Aim::Below, 5, "%"),
        Counter("platform", "state change and small draw, to plain OpenGL", "StateChangeAndSmallDraw",
                "ratio_to_opengl", Aim::AtMost, 1.5, "x"),
        Tested("platform", "a warm frame compiles no program, a lock uploads its range"),
        Counter("chart", "loading a 4-minute song, to decoding it", "LoadFourMinuteSong", "ratio_to_decoding",
                Aim::AtMost, 1.3, "x"),
        Time("chart", "tempo of 4 minutes", "MeasureTempoOfFourMinutes"),
        Time("chart", "saving 10,000 blocks", "Save10000Blocks"),
        Time("chart", "loading 10,000 blocks", "Load10000Blocks"),
        Time("chart", "sorting 10,000 blocks, all starts apart", "Sort10000Blocks/starts:10000"),
        Time("chart", "sorting 10,000 blocks, starts in pairs", "Sort10000Blocks/starts:5000"),
        TimeRatio("engine", "texture lookup, 5,000 loaded to 10", "TextureLookup/5000", "TextureLookup/10", Aim::AtMost,
                  kLinearSlack),
        TimeRatio("engine", "pixel shader lookup, 5,000 loaded to 10", "PixelShaderLookup/5000", "PixelShaderLookup/10",
                  Aim::AtMost, kLinearSlack),
        Time("engine", "lit model of 60,000 vertices", "LitModelOf60000Vertices"),
        Time("engine", "vertex collector, 1,000 quads", "VertexCollectorOf1000Quads"),
        Time("engine", "wire boxes and flat rectangles, 1,000 each", "WireBoxesAndFlatRectangles1000Each"),
        NoAllocations("engine", "allocations in a warm frame",
                      {"LitModelOf60000Vertices", "VertexCollectorOf1000Quads", "WireBoxesAndFlatRectangles1000Each"}),
        Counter("LuaWrapper", "script call with a call back, to bare Lua", "ScriptCallWithCallBack", "ratio",
                Aim::AtMost, 3, "x"),
        Counter("LuaWrapper", "short data-file script call, bound on time to none", "DataFileScriptCall", "short_ratio",
                Aim::AtMost, 1.1, "x"),
        Counter("LuaWrapper", "long data-file script call, bound on time to none", "DataFileScriptCall", "long_ratio",
                Aim::AtMost, 1.1, "x"),
        Counter("LuaWrapper", "common string and table functions, data-file state to bare", "DataFileLibraryFunctions",
                "ratio", Aim::AtMost, 1.2, "x"),
        Counter("LuaWrapper", "  sub alone", "DataFileLibraryFunctions", "sub_ratio", Aim::Report, 0, "x"),
        Counter("LuaWrapper", "  byte alone", "DataFileLibraryFunctions", "byte_ratio", Aim::Report, 0, "x"),
        Counter("LuaWrapper", "  upper alone", "DataFileLibraryFunctions", "upper_ratio", Aim::Report, 0, "x"),
        Counter("LuaWrapper", "  tonumber alone", "DataFileLibraryFunctions", "tonumber_ratio", Aim::Report, 0, "x"),
        Counter("LuaWrapper", "  format alone", "DataFileLibraryFunctions", "format_ratio", Aim::Report, 0, "x"),
        Counter("LuaWrapper", "  plain find alone", "DataFileLibraryFunctions", "find_ratio", Aim::Report, 0, "x"),
        Counter("LuaWrapper", "sort of 2,000 random numbers, data-file state to the stock sort", "DataFileSort",
                "random_ratio", Aim::AtMost, 1.2, "x"),
        Counter("LuaWrapper", "sort of 2,000 sorted numbers, data-file state to the stock sort", "DataFileSort",
                "sorted_ratio", Aim::AtMost, 1.2, "x"),
        Counter("LuaWrapper", "sort of 2,000 numbers of four values, data-file state to the stock sort", "DataFileSort",
                "tied_ratio", Aim::AtMost, 1.2, "x"),
        Linear("VPhysXIntegration", "load and clone, per descriptor, 16,384 to 64", "LoadAndClonePhysicsFile/64", 64,
               "LoadAndClonePhysicsFile/16384", 16384),
        TimeRatio("skin", "update of 60 bones, 3,000 keys to 30", "UpdateDancers/keys:3000/dancers:1",
                  "UpdateDancers/keys:30/dancers:1", Aim::AtMost, 1.5),
        TimeRatio("skin", "twelve dancers to one", "UpdateDancers/keys:30/dancers:12",
                  "UpdateDancers/keys:30/dancers:1", Aim::AtMost, 13),
        NoAllocations("skin", "allocations in a warm update",
                      {"UpdateDancers/keys:30/dancers:1", "UpdateDancers/keys:3000/dancers:1",
                       "UpdateDancers/keys:30/dancers:12"}),
        Counter("skin", "software skinning of a vertex, 1 bone", "SoftwareSkinningOfAVertex/bones:1", "real_time",
                Aim::Report, 0, "ns"),
        Counter("skin", "software skinning of a vertex, 4 bones", "SoftwareSkinningOfAVertex/bones:4", "real_time",
                Aim::Report, 0, "ns"),
        Counter("gfx", "draws of 1,000 patches, no palette", "ThousandPatches/0", "draws", Aim::Exactly, 1000),
        Counter("gfx", "draws of 1,000 patches, 82-entry palette", "ThousandPatches/1", "draws", Aim::Exactly, 13),
        {"gfx", "draws of 1,000 patches, the editor's palette",
         [](const Results& results) { return results.Counter("ThousandPatches/2", "draws"); }, Aim::Exactly, 0, "",
         [](const Results& results) {
             // The goal is one draw for each full or partly filled palette. With 82 entries that
             // is 1000 / 82 = 12.2, rounded up to 13, the fixed goal of the row above. The size is
             // known only from the run, hence a goal computed here.
             const Value size = results.Counter("ThousandPatches/2", "palette_size");
             return size.number ? std::optional(std::ceil(1000 / *size.number)) : std::nullopt;
         }},
        NoAllocations("gfx", "allocations in a playing effect's tick",
                      {"ThousandPatches/0", "ThousandPatches/1", "ThousandPatches/2"}),
        Time("gfx", "loading a 20-element effect", "LoadTwentyElements", Aim::Below, kFrameMs60Hz / 10),
        Time("gfx", "20,000 particles, flat", "FullParticleSystems/27/0", Aim::Below, kFrameMs60Hz / 5),
        Time("gfx", "20,000 particles, in the world", "FullParticleSystems/27/1", Aim::Below, kFrameMs60Hz / 5),
        {"gfx", "particles, per particle, 20,000 to 2,200",
         [](const Results& results) {
             // Both numbers come from the same run, so the true particle count is used instead of
             // the rounded one in the label. That is why this row does not use Linear.
             const auto perParticle = [&](const QString& run) {
                 return results.Milliseconds(run) / results.Counter(run, "particles");
             };
             // The larger system goes on top, so a result above 1 means that a particle costs more
             // among many.
             return perParticle("FullParticleSystems/27/0") / perParticle("FullParticleSystems/3/0");
         },
         Aim::AtMost, kLinearSlack, "x"},
        NoAllocations("gfx", "allocations in a particle tick",
                      {"FullParticleSystems/3/0", "FullParticleSystems/27/0", "FullParticleSystems/3/1",
                       "FullParticleSystems/27/1"}),
        NoAllocations("legacy", "allocations in a warm update of 1,024 particles", {"UpdateAndBuild1024Particles"}),
        Time("models", "tick and render of a dancer and the key bar", "TickAndRenderDancerAndKeyBar"),
        NoAllocations("models", "allocations in their tick and render", {"TickAndRenderDancerAndKeyBar"}),
        Linear("models", "parsing, per combined action, 4,096 to 64", "ParseCombinedActions/64", 64,
               "ParseCombinedActions/4096", 4096),
        // A count as large as the 10 MiB of empty lines behind it: the most items that a file of that size holds.
        Time("models", "10 MiB text model of combined actions", "LoadTenMegabytesOfEmptyItems/ComActCount"),
        Counter("models", "  its peak memory", "LoadTenMegabytesOfEmptyItems/ComActCount", "peak_MB", Aim::Report, 0,
                "MB"),
        TimeRatio("models", "  to reading its lines through a record", "LoadTenMegabytesOfEmptyItems/ComActCount",
                  "ReadTheLinesOfTenMegabytes/ThroughARecord", Aim::AtMost, kFewTimes),
        Time("models", "10 MiB text model of base actions", "LoadTenMegabytesOfEmptyItems/BaseActCount"),
        Counter("models", "  its peak memory", "LoadTenMegabytesOfEmptyItems/BaseActCount", "peak_MB", Aim::Report, 0,
                "MB"),
        TimeRatio("models", "  to reading its lines through a record", "LoadTenMegabytesOfEmptyItems/BaseActCount",
                  "ReadTheLinesOfTenMegabytes/ThroughARecord", Aim::AtMost, kFewTimes),
        Time("models", "10 MiB text model of child models", "LoadTenMegabytesOfEmptyItems/ChildCount"),
        Counter("models", "  its peak memory", "LoadTenMegabytesOfEmptyItems/ChildCount", "peak_MB", Aim::Report, 0,
                "MB"),
        TimeRatio("models", "  to reading its lines through a record", "LoadTenMegabytesOfEmptyItems/ChildCount",
                  "ReadTheLinesOfTenMegabytes/ThroughARecord", Aim::AtMost, kFewTimes),
        TimeRatio("models", "reading those lines through a record, to reading them bare",
                  "ReadTheLinesOfTenMegabytes/ThroughARecord", "ReadTheLinesOfTenMegabytes/Bare", Aim::Report, 0),
        TimeRatio("filedialog", "listing and sorting, 5,000 files to 500", "ListAndSortFiles/5000",
                  "ListAndSortFiles/500", Aim::AtMost, 15),
        TimeRatio("editor", "timeline repaint, 10,000 blocks in 10 min to 100 in 2", "RepaintTimeline/10000/10",
                  "RepaintTimeline/100/2", Aim::AtMost, 2),
        Time("editor", "commit with its snapshot, 10,000 blocks", "CommitWithSnapshot/10000", Aim::Below, kFrameMs60Hz),
        Counter("editor", "an inactive editor's share of a core", "InactiveEditor", "percent_of_a_core", Aim::Below, 2,
                "%"),
        Counter("editor", "an active editor's share of a core, at rest on the sample", "ActiveEditor/AtRest",
                "percent_of_a_core", Aim::AtMost, 100, "%"),
        Counter("editor", "an active editor's share of a core, on the starter stage", "ActiveEditor/WithStage",
                "percent_of_a_core", Aim::AtMost, 100, "%"),
        Counter("editor", "  its frames a second there", "ActiveEditor/WithStage", "fps", Aim::Report, 0, "fps"),
        Counter("editor", "frames a second while the sample plays on the starter stage, 1024 x 768", "PlayingEditor",
                "fps", Aim::Report, 0, "fps"),
        Counter("editor", "  the same in a bare loop of the game's", "PlayingGameLoop", "fps", Aim::Report, 0, "fps"),
        {"editor", "  the editor's frames to the game loop's",
         [](const Results&
                results) { return results.Counter("PlayingEditor", "fps") / results.Counter("PlayingGameLoop", "fps"); },
         Aim::AtLeast, 0.8, "x"},
        Counter("editor", "start to the first frame of the preview", "StartToFirstFrame", "seconds", Aim::AtMost, 1,
                "s"),
        Counter("editor", "peak memory, 4-minute song and the starter stage", "PeakMemoryWithSongAndStage", "peak_MB",
                Aim::AtMost, 500, "MB"),
        Counter("game", "play clock from what is heard, 10-minute song", "PlayTenMinuteSong", "worst_ms_apart",
                Aim::AtMost, 10, "ms"),
        Counter("game", "dancer and key bar at 1024 x 768", "PreviewFrame", "fps", Aim::AtLeast, 60, "fps"),
    };
    // Has to come directly after the list above, whose last row is the PreviewFrame that these
    // stages belong to.
    AddFrameTimes(figures, "game", "PreviewFrame");
    const std::vector<Figure> stage = {
        Counter("game", "starter stage with dancer, shadow, glow at 1024 x 768", "StageFrame/passes:1", "fps",
                Aim::AtLeast, 30, "fps"),
        // The render stages also hold the driver's work, which cannot be told apart from ours there.
        {"game", "our tick's share of that frame",
         [](const Results& results) {
             // The counter is in microseconds and the frame time in milliseconds, hence the factor
             // 1e-3. A tick of 2,000 us in a frame of 20 ms gives 2 / 20 * 100 = 10 %.
             return (results.Counter("StageFrame/passes:1", "Total tick time us") * 1e-3
                     / results.Milliseconds("StageFrame/passes:1"))
                    * 100;
         },
         Aim::Below, 25, "%"},
    };
    // Placed before the next call, so that the stage times of StageFrame land below its two rows.
    figures.insert(figures.end(), stage.begin(), stage.end());
    AddFrameTimes(figures, "game", "StageFrame/passes:1");
    const std::vector<Figure> rest = {
        Counter("game", "the same stage without those passes", "StageFrame/passes:0", "fps", Aim::Report, 0, "fps"),
        Time("scene", "opening the starter stage", "StageLoad"),
        Time("scene", "GetReceivers of the dancer's shadow", "ShadowReceivers"),
        Time("scene", "building the grass in view", "GrassBuilding"),
        Time("scene", "a tick of a flock of 20", "FlockTick/20"),
        Time("scene", "a tick of a flock of 100", "FlockTick/100"),
        Counter("terrain", "frame of 16 times the area", "TerrainFrame", "time_ratio", Aim::AtMost, 1.3, "x"),
        Counter("terrain", "blocks held for 16 times the area", "TerrainFrame", "blocks_ratio", Aim::AtMost, 1.3, "x"),
        Time("terrain", "decoding nine blocks, plain", "DecodeBlocks/packed:0"),
        Time("terrain", "decoding nine blocks, packed", "DecodeBlocks/packed:1"),
        Time("terrain", "DrawAreas of a 32 x 32 lake", "DrawAreas"),
        Counter("TBFWEditorLib", "text to mesh, 20 characters to 2", "TextToMesh", "time_ratio", Aim::AtMost, 15, "x"),
        Time("TBFWEditorLib", "Build of a composition of 100 shots", "BuildHundredShots"),
    };
    figures.insert(figures.end(), rest.begin(), rest.end());
    return figures;
}

/// Three significant digits, and no exponent up to millions.
QString Number(double number)
{
    constexpr double kWhole = 100;
    // From 100 on, the 'g' format with three digits would turn 1234 into 1.23e+03, so such numbers
    // are rounded to whole ones. Smaller ones keep three digits: 16.6667 becomes 16.7. A NaN fails
    // the comparison and prints as "nan".
    return std::abs(number) >= kWhole ? QString::number(std::round(number), 'f', 0) : QString::number(number, 'g', 3);
}

QString GoalText(const Figure& figure)
{
    const QString unit = figure.szUnit[0] ? QString(" ") + figure.szUnit : QString();
    // There is no default case, so a compiler can warn when a new Aim is not handled here.
    switch (figure.aim) {
    case Aim::AtMost: return "<= " + Number(figure.goal) + unit;
    case Aim::Below: return "< " + Number(figure.goal) + unit;
    case Aim::AtLeast: return ">= " + Number(figure.goal) + unit;
    case Aim::Exactly: return "= " + Number(figure.goal) + unit;
    case Aim::Report: return "reported";
    case Aim::ByTest: return "by a test";
    }
    return {};
}

/// "yes", "NO", or empty where there is nothing to meet.
QString Verdict(const Figure& figure, double value)
{
    // A NaN goal, which main sets when a computed goal is unavailable, makes each comparison below
    // false and so gives "NO". The value compared is not rounded: 1.204 prints as 1.2 and still
    // misses a goal of at most 1.2.
    const double goal = figure.goal;
    switch (figure.aim) {
    case Aim::AtMost: return value <= goal ? "yes" : "NO";
    case Aim::Below: return value < goal ? "yes" : "NO";
    case Aim::AtLeast: return value >= goal ? "yes" : "NO";
    // Exact equality suits the counts that use this aim, such as 0, 13 or 1000, because a double
    // holds whole numbers of that size exactly. It would not suit a measured time or ratio.
    case Aim::Exactly: return value == goal ? "yes" : "NO";
    case Aim::Report:
    case Aim::ByTest: return {};
    }
    return {};
}

QString Pad(const QString& text, qsizetype width)
{
    // A text longer than the column is left whole; the maximum keeps the number of spaces from
    // going negative.
    return text + QString(std::max<qsizetype>(0, width - text.size()), ' ');
}

} // namespace

// Takes the paths of the result files as arguments. The exit code is 0 even when goals are missed
// or a file cannot be read, so a caller has to read the table or stderr to find out.
int main(int argc, char* argv[])
{
    Results results;
    for (int i = 1; i < argc; ++i) {
        // A file that cannot be read is reported and passed over, and the rows that needed it then
        // show "not run".
        if (!results.Read(QString::fromLocal8Bit(argv[i])))
            std::fprintf(stderr, "bench_table: cannot read %s\n", argv[i]);
    }

    // Not const, because the loop below writes computed goals into the figures.
    std::vector<Figure> figures = Figures();
    struct Row {
        QString area, what, measured, goal, met;
    };
    std::vector<Row> rows;
    // `goals` counts the rows that have a goal, `run` those of them whose benchmarks ran, and
    // `met` those that were reached, so met <= run <= goals.
    int goals = 0, run = 0, met = 0;
    for (Figure& figure : figures) {
        const Value value = figure.measure(results);
        // Must come before GoalText and Verdict, which both read figure.goal. NaN stands for a
        // goal that could not be computed, so that the default of 0 is not taken for the real one.
        if (figure.computedGoal)
            figure.goal = figure.computedGoal(results).value_or(std::nan(""));
        Row row{figure.szArea, figure.what, {}, GoalText(figure), {}};
        if (value.number) {
            row.measured = Number(*value.number) + (figure.szUnit[0] ? QString(" ") + figure.szUnit : QString());
            row.met = Verdict(figure, *value.number);
        } else {
            // The Met column stays empty here, so the row is not counted as met.
            row.measured = value.why;
        }
        if (figure.aim != Aim::Report && figure.aim != Aim::ByTest) {
            ++goals;
            // Adds 1 or 0. A benchmark that failed still has bRun set and therefore counts against
            // the goals, unlike one that was not run.
            run += value.bRun;
            met += row.met == "yes";
        }
        rows.push_back(row);
    }

    // Each column widens to its longest cell in the loop below. The fifth column, Met, needs no
    // width, since nothing is printed to the right of it.
    qsizetype widths[4] = {4, 6, 8, 4};
    for (const Row& row : rows) {
        widths[0] = std::max(widths[0], row.area.size());
        widths[1] = std::max(widths[1], row.what.size());
        widths[2] = std::max(widths[2], row.measured.size());
        widths[3] = std::max(widths[3], row.goal.size());
    }
    // Holds the widths by reference, so it must be called after they are final. The pointers from
    // qPrintable live only until the end of the full expression, which is long enough for printf
    // but not for storing them.
    const auto print = [&](const Row& row) {
        std::printf("%s  %s  %s  %s  %s\n", qPrintable(Pad(row.area, widths[0])), qPrintable(Pad(row.what, widths[1])),
                    qPrintable(Pad(row.measured, widths[2])), qPrintable(Pad(row.goal, widths[3])),
                    qPrintable(row.met));
    };
    std::printf("\n");
    print({"Folder", "Figure", "Measured", "Goal", "Met"});
    print({QString(widths[0], '-'), QString(widths[1], '-'), QString(widths[2], '-'), QString(widths[3], '-'), "---"});
    for (const Row& row : rows)
        print(row);
    // A goal whose runs are missing is neither met nor missed, as when one folder's benchmarks ran alone.
    std::printf("\n%d of %d goals met", met, run);
    // With 50 goals of which 45 ran and 40 were met, the line reads "40 of 45 goals met; the other
    // 5 of the 50 were not run".
    if (run < goals)
        std::printf("; the other %d of the %d were not run", goals - run, goals);
    // Printed as a hint on how far to trust the times: a load near or above the number of cores
    // means that other work competed with the benchmarks.
    std::printf(". The highest load average at the start of a program was %s, on %d cores.\n",
                qPrintable(Number(results.HighestLoad())), results.Cores());
    return 0;
}
