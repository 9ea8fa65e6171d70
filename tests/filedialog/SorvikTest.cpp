// This program is a host of libSorvik.so, with a file layer and an engine of its own.
#include "filedialog/Sorvik.h"

#include "filedialog/CSorvikDlg.h"
#include "formats/engine/DdsWriter.h"
#include "formats/engine/TgaWriter.h"
#include "formats/sound/WaveWriter.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Path.h"
#include "platform/os/Process.h"
#include "sound/buffer/VMSoundBufferMan.h"
#include "sound/engine/VMSoundEngine.h"
#include "support/SourceTree.h"
#include "support/engine/EngineRig.h"
#include "support/filedialog/Gestures.h"
#include "support/filedialog/VirtualDisplay.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/FileLayerTest.h"
#include "support/sound/SoundRig.h"
#include "support/sound/TestSounds.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTest>

namespace {

// The dialog keeps the folder of the last pick in this file, as a 32-bit length followed by the
// text.
constexpr char kMemory[] = "filedialog_tests.dir";

QListWidget& Files(const QWidget& dialog)
{
    return Child<QListWidget>(dialog, "files");
}

class Sorvik : public FileLayerTest {
protected:
    Sorvik()
    {
        // The file names in these tests are relative, so the process has to stand in the program
        // folder while a test runs.
        QDir::setCurrent(QString::fromStdString(os::ProgramFolderOnDisk()));
        for (const char* szFile : {"Textures\\Stage\\a.tga", "Textures\\Stage\\B.txt", "Textures\\Stage\\c",
                                   "Textures\\Stage\\Deep\\d.txt", "Textures\\Sky\\e.txt", "base.txt"})
            m_folder.Write(szFile, "x");
    }

    ~Sorvik() override { QDir::setCurrent(m_strFormerDirectory); }

    // The work is registered before DoModal, which does not return until the dialog has closed.
    // The work must therefore close the dialog itself, or the test would hang.
    static int Show(CSorvikName& name, std::function<void(QWidget&)> work)
    {
        WhenDialogOpens(std::move(work));
        return name.DoModal();
    }

    /// What the dialog lists when it opens.
    static std::string FirstListing(CSorvikName& name)
    {
        // A message box may come before the dialog. Its text is then put in front, so a result can
        // read "No files found! Sky Stage". The look at the real dialog has to be registered
        // before the box is accepted, because the dialog opens right after that.
        std::string items;
        const auto look = [&](QWidget& dialog) {
            items += ItemsOf(Files(dialog));
            ClickButton(dialog, "Cancel");
        };
        const int result = Show(name, [&](QWidget& dialog) {
            auto* pBox = qobject_cast<QMessageBox*>(&dialog);
            if (!pBox)
                return look(dialog);
            items = pBox->text().toStdString() + ' ';
            WhenDialogOpens(look);
            pBox->accept();
        });
        EXPECT_EQ(result, CSorvikName::kCancelled);
        return items;
    }

    // Initialised before the constructor's body changes the directory, so it holds the one that
    // the destructor must restore.
    QString m_strFormerDirectory = QDir::currentPath();
    VirtualDisplay m_display;
};

TEST_F(Sorvik, PicksAFileAndOpensThereNextTime)
{
    // Kept for a comparison after the dialog has run: the library must not write into the log of
    // its host.
    const std::string hostLog = m_folder.ReadText("Logs\\VF.log");
    CSorvikName name(nullptr, 0, "Textures");
    EXPECT_EQ(Show(name,
                   [](QWidget& dialog) {
                       DoubleClickItem(Files(dialog), "Stage");
                       DoubleClickItem(Files(dialog), "a.tga");
                   }),
              1);
    EXPECT_STREQ(name.GetFullFileName(), "Textures\\Stage\\a.tga");
    EXPECT_STREQ(name.GetRelativeFileName(), "Stage\\a.tga");
    // The path begins with a backslash and has 1 + 8 + 1 + 5 = 15 characters. It is the folder
    // that is remembered, not the file.
    EXPECT_EQ(m_folder.Read(kMemory), ByteBuilder().U32(15).Text("\\Textures\\Stage").Build());
    // Folders come first, then files sorted without regard to case, so B.txt stands between a.tga
    // and c.
    EXPECT_EQ(FirstListing(name), "Deep a.tga B.txt c");
    EXPECT_EQ(m_folder.ReadText("Logs\\VF.log"), hostLog);
    EXPECT_NE(g_pVFErrLog, nullptr);

    // The remembered folder lies below the base folder too, so without this the next dialog would
    // open there and not list base.txt.
    os::RemoveFile(kMemory);
    CSorvikName fromBase(nullptr, 0, "");
    // After the assignment both objects stand for the same dialog: the file is picked through name
    // and read from fromBase.
    name = fromBase;
    Show(name, [](QWidget& dialog) { DoubleClickItem(Files(dialog), "base.txt"); });
    EXPECT_STREQ(fromBase.GetFullFileName(), "base.txt");
}

TEST_F(Sorvik, OutlivesTheParentThatDestroysItsDialog)
{
    auto pParent = std::make_unique<QWidget>();
    CSorvikName name(nullptr, 0, "Textures\\Stage", pParent.get());
    Show(name, [](QWidget& dialog) { DoubleClickItem(Files(dialog), "a.tga"); });
    // The dialog is a child of the parent widget, and Qt deletes children with their parent. The
    // name object stays behind and must answer with empty values.
    pParent.reset();
    EXPECT_STREQ(name.GetFullFileName(), "");
    EXPECT_STREQ(name.GetRelativeFileName(), "");
    EXPECT_EQ(name.GetSelectedNum(), 0);
    EXPECT_STREQ(name.GetFirstSelectedFullName(), "");
    name.SetFileExtension("*.txt");
    // No work is registered, so this call has to return at once without opening anything.
    EXPECT_EQ(name.DoModal(), CSorvikName::kCancelled);

    pParent = std::make_unique<QWidget>();
    CSorvikName shown(nullptr, 0, "Textures\\Stage", pParent.get());
    // Here the parent goes while DoModal is still running, and the call must end as a
    // cancellation.
    EXPECT_EQ(Show(shown, [&](QWidget&) { pParent.reset(); }), CSorvikName::kCancelled);
    EXPECT_STREQ(shown.GetFullFileName(), "");
}

TEST_F(Sorvik, OpensTheStartFolderUnlessTheMemoryLiesBelowIt)
{
    CSorvikName name(nullptr, 0, "Textures");
    // The remembered folders are in turn outside the start folder, led out of it by dots, overlong
    // with 15 + 250 characters, and cut short, with a length of 15 before 9 characters. These are
    // ignored without a word. The last lies below the start folder but does not exist, which
    // brings up the message first.
    const std::pair<Bytes, const char*> cases[] = {
        {ByteBuilder().String("\\Models\\Hero"), "Sky Stage"},
        {ByteBuilder().String("\\Textures\\..\\.."), "Sky Stage"},
        {ByteBuilder().String("\\Textures\\Stage" + std::string(250, '\\')), "Sky Stage"},
        {ByteBuilder().U32(15).Text("\\Textures"), "Sky Stage"},
        {ByteBuilder().String("\\Textures\\Gone"), "No files found! Sky Stage"},
    };
    for (const auto& [memory, listing] : cases) {
        m_folder.Write(kMemory, memory);
        EXPECT_EQ(FirstListing(name), listing);
        // A cancelled dialog leaves the memory as it was, even when its content was unusable.
        EXPECT_EQ(m_folder.Read(kMemory), memory);
    }
}

TEST_F(Sorvik, ReportsASelectionAlsoAfterClear)
{
    CSorvikName name(nullptr, 0, "Textures\\Stage");
    // The button 置空 empties the file name, yet the dialog still reports 1 and keeps the three
    // selected files.
    EXPECT_EQ(Show(name,
                   [](QWidget& dialog) {
                       for (const char* szFile : {"a.tga", "B.txt", "c"})
                           ClickItem(Files(dialog), szFile, Qt::ControlModifier);
                       ClickButton(dialog, "置空");
                   }),
              1);
    EXPECT_STREQ(name.GetFullFileName(), "");
    EXPECT_EQ(name.GetSelectedNum(), 3);
    // The two lists count differently. Full names start at 0, so 2 is the third file, while
    // relative names start at 1, so 3 is the same file and 0 gives an empty string.
    EXPECT_STREQ(name.GetNextSelectedFullName(2), "Textures\\Stage\\c");
    EXPECT_STREQ(name.GetNextSelectedRelName(3), "c");
    EXPECT_STREQ(name.GetNextSelectedRelName(0), "");

    name.SetFileExtension("*.txt");
    Show(name, [](QWidget& dialog) {
        ClickButton(dialog, "Sort");
        // The filter drops a.tga, but keeps the folder and also c, which has no extension.
        EXPECT_EQ(ItemsOf(Files(dialog)), "Deep B.txt c");
        DoubleClickItem(Files(dialog), "B.txt");
    });
    EXPECT_STREQ(name.GetRelativeFileName(), "B.txt");
}

TEST_F(Sorvik, NeverLeadsAboveTheStartFolder)
{
    CSorvikName name(nullptr, 0, "Textures");
    Show(name, [](QWidget& dialog) {
        // Presses a button and returns the listing that follows, so each step below checks where
        // it has led.
        const auto after = [&](const char* szButton) {
            ClickButton(dialog, szButton);
            return ItemsOf(Files(dialog));
        };
        ClickItem(Child<QListWidget>(dialog, "folders"), "Stage");
        DoubleClickItem(Files(dialog), "Deep");
        const auto& lookIn = Child<QComboBox>(dialog, "lookIn");
        // One entry each for Textures, Stage and Deep. The first is the start folder, so the box
        // offers nothing above it.
        EXPECT_EQ(lookIn.count(), 3);
        EXPECT_EQ(lookIn.itemText(0).toStdString(), os::ProgramFolderOnDisk() + "/Textures");
        EXPECT_EQ(after("Back"), "Deep a.tga B.txt c");
        EXPECT_EQ(after("Back"), "Sky Stage");
        // The history is used up, so Back stays in the start folder, and Up must not leave it
        // either.
        EXPECT_EQ(after("Back"), "Sky Stage");
        EXPECT_EQ(after("Up"), "Sky Stage");

        ClickItem(Child<QListWidget>(dialog, "folders"), "Sky");
        EXPECT_EQ(after("Up"), "Sky Stage");
        EXPECT_EQ(after("Back"), "Sky Stage") << "the history ends at every visit of the start folder";
        ClickButton(dialog, "Cancel");
    });
}

TEST_F(Sorvik, PreviewsTexturesAndKeepsOneSoundAtATime)
{
    const NoSoundCard silence;
    EngineRig host({.width = 16, .height = 16});
    // A reference to the host's own list, so sounds that the dialog loads and releases can be
    // counted from outside.
    const auto& sounds = host.engine.GetSoundEngine()->GetSoundBufferMan()->Get2DSounds();
    const Bytes tga = EncodeTga(image::Picture(64, 32, 0xFF2080C0));
    m_folder.Write("Media\\p.tga", tga);
    m_folder.Write("Media\\q.dds", EncodeDds(image::Picture(64, 32, 0xFFFF0000), image::PixelFormat::A8R8G8B8));
    m_folder.Write("Media\\one.wav", EncodeWave(Tone(440, 0.1)));
    m_folder.Write("Media\\two.wav", EncodeWave(Tone(880, 0.1)));

    CSorvikName name(&host.engine, 0, "Media");
    // All three ways of closing have to release the previewed sound.
    for (const char* szEnding : {"Open", "Cancel", "置空"}) {
        Show(name, [&](QWidget& dialog) {
            ClickItem(Files(dialog), "p.tga");
            // (100, 100) lies outside a 64 x 32 picture, so the preview must have been enlarged.
            EXPECT_EQ(Child<QLabel>(dialog, "picture").pixmap().toImage().pixel(100, 100), 0xFF2080C0);
            QStringList texts;
            for (const QLabel* pLabel : dialog.findChildren<QLabel*>())
                texts << pLabel->text();
            EXPECT_TRUE(texts.contains("64 x 32") && texts.contains(QString("File Size:%1 byte").arg(tga.size())));

            ClickItem(Files(dialog), "q.dds");
            ClickItem(Files(dialog), "one.wav");
            EXPECT_EQ(Child<QLabel>(dialog, "picture").pixmap().toImage().pixel(100, 100), 0xFFFF0000)
                << "a sound leaves the last picture";
            ClickItem(Files(dialog), "two.wav");
            // Choosing the second sound has released the first.
            EXPECT_EQ(sounds.size(), 1u);
            ClickButton(dialog, szEnding);
        });
        EXPECT_TRUE(sounds.empty()) << szEnding;
    }
}

TEST_F(Sorvik, DecodesTexturesOnlyThroughTheHostsDevice)
{
    m_folder.Write("Media\\p.tga", EncodeTga(image::Picture(64, 32, 0xFF2080C0)));
    CSorvikName name(nullptr, 0, "Media");
    Show(name, [&](QWidget& dialog) {
        ClickItem(Files(dialog), "p.tga");
        // The same file is previewed in the test above. Without an engine there is no device to
        // decode it, and the picture stays empty instead of failing.
        EXPECT_TRUE(Child<QLabel>(dialog, "picture").pixmap().isNull());
        ClickButton(dialog, "Cancel");
    });
}

TEST_F(Sorvik, EditorVariantInsistsOnAFileOfItsType)
{
    // Names on the file layer are GBK, while the dialog shows them as Unicode. The listing below
    // is therefore compared with the plain literal and the result with the converted one.
    m_folder.Write(Gbk("MyMusics\\Musics\\舞曲Mix.ogg"), "x");
    m_folder.Write("MyMusics\\Musics\\notes.txt", "x");
    CSorvikDlg picker(nullptr, "MyMusics\\Musics", "*.ogg");
    WhenDialogOpens([](QWidget& dialog) {
        const auto& types = Child<QComboBox>(dialog, "types");
        EXPECT_EQ(types.currentText().toStdString(), "Files(*.ogg)");
        // The type is fixed in this variant: its box is disabled, and the buttons for sorting and
        // clearing do not exist.
        EXPECT_FALSE(types.isEnabled() || dialog.findChild<QWidget*>("Sort") || dialog.findChild<QWidget*>("置空"));
        EXPECT_EQ(ItemsOf(Files(dialog)), "舞曲Mix.ogg");
        // Nothing is chosen yet, so Open must leave the dialog standing.
        ClickButton(dialog, "Open");
        EXPECT_TRUE(dialog.isVisible());
        ClickItem(Files(dialog), "舞曲Mix.ogg");
        dialog.grab().save(QString(BinaryFolder()) + "/file-dialog.png");
        ClickButton(dialog, "Open");
    });
    ASSERT_TRUE(picker.DoModal());
    // This variant's relative name includes the start folder, unlike that of CSorvikName.
    EXPECT_EQ(picker.GetRelativeFileName(), Gbk("MyMusics\\Musics\\舞曲Mix.ogg"));
    // Lowering the case turns Mix into mix, and the file must still be found under that name.
    EXPECT_TRUE(os::IsFile(os::ToLower(picker.GetRelativeFileName())));
    // This variant does not write the remembered folder.
    EXPECT_FALSE(os::Exists(kMemory));
}

TEST_F(Sorvik, EditorVariantOpensAFilePickedByTheKeyboard)
{
    m_folder.Write("MyMusics\\Musics\\a.ogg", "x");
    m_folder.Write("MyMusics\\Musics\\b.ogg", "x");
    CSorvikDlg picker(nullptr, "MyMusics\\Musics", "*.ogg");
    WhenDialogOpens([](QWidget& dialog) {
        Files(dialog).setFocus();
        // The first file is the current one from the start, and becomes the chosen one as soon as it is selected.
        QTest::keyClicks(&Files(dialog), "a");
        // Return has to accept the file that typing its first letter selected, without a mouse
        // click.
        QTest::keyClick(&Files(dialog), Qt::Key_Return);
    });
    ASSERT_TRUE(picker.DoModal());
    EXPECT_EQ(picker.GetRelativeFileName(), "MyMusics\\Musics\\a.ogg");
}

/// The names that the library defines, one a line: those it exports, or all of them.
std::string SymbolsOfTheLibrary(bool exportedOnly)
{
    os::Process lister;
    // With -D nm lists the dynamic symbols, which are the exported ones, and without it the full
    // symbol table. In both cases -C turns them into readable C++ names, which the tests search
    // for.
    const std::string arguments[] = {exportedOnly ? "-DC" : "-C", "--defined-only", "--format=just-symbols",
                                     BinaryFolder() + std::string("/libSorvik.so")};
    EXPECT_TRUE(lister.Start(QStandardPaths::findExecutable("nm").toStdString(), arguments, os::ProcessOutput::Pipe));
    return lister.ReadToEnd();
}

TEST(SorvikLibrary, ExportsNothingButItsClass)
{
    const std::string listing = SymbolsOfTheLibrary(true);
    // The listing is trimmed first, since a final line break would yield an empty name that fails
    // the check.
    for (const std::string_view symbol : os::Split(os::Trim(listing), "\n"))
        EXPECT_TRUE(symbol.starts_with("CSorvikName::")) << symbol;
}

TEST(SorvikLibrary, CarriesTheSoundCodeThatItRunsOnTheHostsManager)
{
    const std::string listing = SymbolsOfTheLibrary(false);
    for (const char* szCode :
         {"VMSoundBufferMan::Load2DSound(char const*)", "VMSoundBufferMan::Release2DSound(VMSoundBuffer*&)",
          "VMSoundBuffer::Play(bool)", "VMSoundBuffer::Stop()", "VMWaveFile::Open(VFile*)"})
        EXPECT_NE(listing.find(std::string("\n") + szCode + "\n"), std::string::npos) << szCode;
}

} // namespace
