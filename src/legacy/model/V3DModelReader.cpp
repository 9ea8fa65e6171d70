#include "legacy/model/V3DModelReader.h"

#include "engine/core/V3DEngine.h"
#include "engine/core/V3DLog.h"
#include "engine/frame/V3DFrame.h"
#include "foundation/file/VFilePath.h"
#include "legacy/model/V3DModelMan.h"
#include "legacy/model/V3DMoxMan.h"

namespace {

constexpr std::uint32_t kFirstVersionWithWholeSoundPaths = 2;
constexpr std::size_t kLongestName = 31;

void ReadPlacement(Record& record, V3DGFXPlacement& placement)
{
    for (V3DVECTOR3* pVector : {&placement.vPos, &placement.vDir, &placement.vUp})
        record.Line("(%f, %f, %f)", *pVector);
}

} // namespace

bool V3DModelReader::Read()
{
    if (std::uint32_t version = 0; m_record.OptionalLine("VERSION: %d", version))
        m_record.SetVersion(version);
    ReadLine(); // The model is named for its file instead.

    m_record.Marker("{");
    ReadList("CHILDFRAME", &V3DModelReader::ReadChildFrame);
    ReadList("CHILDMODEL", &V3DModelReader::ReadChildModel);
    ReadList("ACTIONS", &V3DModelReader::ReadAction);
    ReadList("GROUPACTIONS", &V3DModelReader::ReadGroupAction);
    m_record.Marker("}");

    ReadEventSections();
    return m_record.Ok();
}

// The file may end before any section. The user property ends it too, except in the place of the sounds.
void V3DModelReader::ReadEventSections()
{
    if (m_record.AtEnd() || ReadUserProperty())
        return;
    ReadList("GFXEVENT", &V3DModelReader::ReadGFXEvent);

    if (!m_record.AtEnd() && !ReadUserProperty())
        ReadList("SFXEVENT", &V3DModelReader::ReadSFXEvent);

    if (m_record.AtEnd() || ReadUserProperty())
        return;
    ReadList("LOGICEVENT", &V3DModelReader::ReadLogicEvent);

    if (!m_record.AtEnd())
        ReadUserProperty();
}

void V3DModelReader::ReadList(std::string_view key, ItemReader readItem)
{
    std::size_t left = m_record.CountOrNone(key);
    if (left == 0)
        return;
    m_record.Marker("{");
    for (; left > 0 && m_record.Ok(); --left)
        (this->*readItem)();
    m_record.Marker("}");
}

VString V3DModelReader::ReadLine()
{
    VString line;
    m_record.WholeLine(line);
    return line;
}

VString V3DModelReader::ReadName()
{
    return VString(os::Truncate(ReadLine(), kLongestName));
}

bool V3DModelReader::ReadUserProperty()
{
    VFile& file = m_record.File();
    const auto start = static_cast<std::int64_t>(file.GetPos());
    if (ReadLine() != "USER_PROPERTY DO NOT EDIT") {
        file.Seek(start, VFSeek::Start);
        return false;
    }
    m_record.Bytes(m_model.GetUserProperty().data(), m_model.GetUserProperty().size());
    return true;
}

void V3DModelReader::ReadChildFrame()
{
    const VString name = ReadLine();
    const VString folder =
        VFGetFilePath(VFGetRelativePathInFolder(m_record.File().GetFullName(), V3DModelMan::kFolder));
    const VString path = folder.IsEmpty() ? name : VString::Formatted("%s\\%s", folder.c_str(), name.c_str());

    std::unique_ptr<V3DFrame> pFrame = m_model.GetEngine().GetMoxMan()->LoadMoxFile(path);
    if (!m_record.Check(pFrame || V3DFail("V3DModel::Load Can't load child mox file: %s", path.c_str())))
        return;
    pFrame->SetName(name);
    m_record.Check(m_model.AddChildFrame(std::move(pFrame)), "frames of different lengths");
}

void V3DModelReader::ReadChildModel()
{
    const VString file = ReadLine();
    V3DModel* pChild = m_model.GetEngine().GetModelMan()->LoadMaster(file);
    m_record.Check(pChild ? m_model.AddChildModel(*pChild, nullptr, nullptr)
                          : V3DFail("V3DModel::Load Can't load child model file: %s", file.c_str()));
}

void V3DModelReader::ReadAction()
{
    V3DModelAction action{ReadName()};
    m_record.Value(action.iStart, action.iEnd, action.bLoop);
    m_model.GetActions().DefineAction(action);
}

void V3DModelReader::ReadGroupAction()
{
    const VString group = ReadName();
    m_model.GetActions().AddGroupAction(group, {});
    for (std::size_t i = 0; i < V3DModelActions::kMaxElements; ++i) {
        if (const VString element = ReadName(); element != "..." && m_record.Ok())
            m_model.GetActions().AddGroupAction(group, element);
    }
}

void V3DModelReader::ReadGFXEvent()
{
    V3DModelGFXEvent event;
    event.strFile = ReadLine();
    m_record.Value(event.iFrame);
    m_record.Value(event.bFollow);
    m_record.Value(event.fScale);
    event.strHook = ReadName();
    ReadPlacement(m_record, event.placement);
    if (m_record.Ok())
        m_record.Check(m_model.GetEvents().AddGFXEvent(event) || V3DFail("V3DModel::Load() AddGFXEvent Fail!"));
}

void V3DModelReader::ReadSFXEvent()
{
    V3DModelSFXEvent event;
    event.strFile = (m_record.Since(kFirstVersionWithWholeSoundPaths) ? "" : "sfx\\") + ReadLine();
    m_record.Value(event.iFrame);
    m_record.Value(event.bLoop);
    m_record.Value(event.bForce2D);
    m_record.Value(event.fMinDistance);
    m_record.Value(event.fMaxDistance);
    ReadLine(); // A number without a use.
    event.strHook = ReadName();
    ReadPlacement(m_record, event.placement);
    if (m_record.Ok())
        m_model.GetEvents().AddSFXEvent(event);
}

void V3DModelReader::ReadLogicEvent()
{
    V3DModelLogicEvent event;
    m_record.Value(event.iFrame);
    event.strText = ReadName();
    m_model.GetEvents().AddLogicEvent(event);
}
