// The main window's measurement commands: receiving, the tree and its detail
// fields, deleting, saving and reading result files, the enable rules and the
// question before leaving with unsaved measurements.
#include <cctype>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/MainForm.h"
#include "common/Messages.h"
#include "common/ProgramPaths.h"
#include "diagram/Diagram.h"
#include "measurement/MeasurementListHost.h"
#include "measurement/Meres.h"
#include "measurement/ResultFile.h"
#include "report/Record.h"
#include "platform/VirtualKeys.h"
#include "platform/WMessageBox.h"

namespace {

// Normal images of the tree.
constexpr int ReportImage = 0;
constexpr int DiagramImage = 1;
// State images: none, failed, passed.
constexpr int NoState = 0;
constexpr int FailedState = 1;
constexpr int PassedState = 2;

// The kinds that get a child node; 11 to 13 never do.
constexpr MeasurementKind FirstChildKind = Kind::Insulation;
constexpr MeasurementKind LastChildKind = Kind::SignalToNoiseAndCrosstalk;

constexpr const char* UnsavedMark = "***  ";
constexpr const char* NotSavedYet = "Kérem mentse el a filet";
constexpr const char* ResultFileExtension = "maf";

const std::vector<WFileFilter>& ResultFileFilters()
{
    static const std::vector<WFileFilter> filters = {
        {"Mérési adatbázis fájl (*.maf)", "*.maf"},
        {"Minden fájl (*.*)", "*.*"},
    };
    return filters;
}

WString ResultFolder()
{
    return (ProgramFolder + "Meres").Text();
}

// The memory slot's number with at least three digits ("007").
constexpr std::size_t SlotDigits = 3;

// Built by appending into room made once: an open makes one for every
// measurement of the file.
WString RootNodeText(const Meres& m)
{
    constexpr std::size_t Room = 64;
    std::string text;
    text.reserve(Room);
    const std::string slot = std::to_string(m.header->memoryNumber);
    if (slot.size() < SlotDigits) text.append(SlotDigits - slot.size(), '0');
    text += slot;
    text += ". tároló - ";
    if (m.unsaved) text += UnsavedMark;
    text += m.MeasurementNameText().Std();
    if (m.header->qualification == 0) {
        text += " (";
        text += KindName(m.header->kinds).Std();
        text += ')';
    }
    return WString(std::move(text));
}

// The node of one measured kind under a qualification's root.
WTreeNodeSpec KindNodeSpec(const Meres& m, MeasurementKind kind)
{
    WTreeNodeSpec spec;
    spec.text = KindName(kind);
    spec.image = KindIsFrequency(kind) ? DiagramImage : ReportImage;
    spec.stateImage = KindBitSet(m.header->failedKinds, kind) ? FailedState : PassedState;
    spec.data = static_cast<std::intptr_t>(kind);
    return spec;
}

// The root node of a measurement; with its kinds' nodes when withChildren.
WTreeNodeSpec RootNodeSpec(const Meres& m, bool withChildren)
{
    WTreeNodeSpec spec;
    spec.text = RootNodeText(m);
    spec.image = ReportImage;
    spec.stateImage = NoState;
    spec.data = reinterpret_cast<std::intptr_t>(&m);
    const bool qualification = m.header->qualification != 0;
    if (qualification)
        spec.stateImage = m.AllKindsPassed() ? PassedState : FailedState;
    else if (m.IsFrequencyKind(m.header->kinds))
        spec.image = DiagramImage;
    if (qualification && withChildren) {
        spec.children.reserve(LastChildKind - FirstChildKind + 1);
        for (MeasurementKind kind = FirstChildKind; kind <= LastChildKind; ++kind)
            if (KindBitSet(m.header->kinds, kind)) spec.children.push_back(KindNodeSpec(m, kind));
    }
    return spec;
}

Meres* MeasurementOf(std::intptr_t data)
{
    return reinterpret_cast<Meres*>(data);
}

bool EqualsIgnoringCase(const WString& a, const char* b)
{
    const std::string& text = a.Std();
    const std::size_t n = std::char_traits<char>::length(b);
    if (text.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != b[i]) return false;
    return true;
}

}  // namespace

void MainForm::ConnectMeasurementEvents()
{
    const auto bindCommand = [&](WMenuItem* item, bool (MainForm::*handler)(WEventData&)) {
        if (item) Bind(item->ClickEvent, MemberHandler(this, handler));
    };
    Bind(pictbttn_new->ClickEvent, MemberHandler(this, &MainForm::Receive));
    Bind(pictbttn_open->ClickEvent, MemberHandler(this, &MainForm::Open));
    Bind(pictbttn_save->ClickEvent, MemberHandler(this, &MainForm::SaveSelected));
    Bind(pictbttn_saveAll->ClickEvent, MemberHandler(this, &MainForm::SaveAll));
    Bind(pictbttn_delete->ClickEvent, MemberHandler(this, &MainForm::DeleteByButton));
    bindCommand(item_Upload, &MainForm::Receive);
    bindCommand(item_Open, &MainForm::Open);
    bindCommand(item_Save, &MainForm::SaveSelected);
    bindCommand(item_SaveAll, &MainForm::SaveAll);
    bindCommand(item_Delete, &MainForm::Delete);
    bindCommand(popup_Delete, &MainForm::Delete);
    Bind(pictbttn_diagram->ClickEvent, MemberHandler(this, &MainForm::DrawDiagram));
    bindCommand(item_Diagram, &MainForm::DrawDiagram);
    bindCommand(popup_Diagram, &MainForm::DrawDiagram);
    Bind(pictbttn_record->ClickEvent, MemberHandler(this, &MainForm::OpenReport));
    bindCommand(item_Record, &MainForm::OpenReport);
    bindCommand(popup_Record, &MainForm::OpenReport);
    Bind(tv_meres->DoubleClickEvent, MemberHandler(this, &MainForm::TreeDoubleClick));
    Bind(tv_meres->SelectEvent, MemberHandler(this, &MainForm::showDateAndMemo));
    Bind(tv_meres->KeyDownEvent, MemberHandler(this, &MainForm::TreeKeyDown));
    Bind(textb_memo->ChangeEvent, MemberHandler(this, &MainForm::MemoChanged));
}

bool MainForm::Receive(WEventData&)
{
    receiving = true;
    UploadMeasurement();
    return false;
}

bool MainForm::DrawDiagram(WEventData&)
{
    ShowDiagram();
    return false;
}

bool MainForm::Open(WEventData&)
{
    receiving = false;
    OpenResultFile();
    return false;
}

bool MainForm::SaveSelected(WEventData&)
{
    SaveMeasurements(false);
    return false;
}

bool MainForm::SaveAll(WEventData&)
{
    SaveMeasurements(true);
    return false;
}

bool MainForm::Delete(WEventData&)
{
    DeleteSelectedMeasurement();
    return false;
}

// The tool button deletes as the menu does; the fields then show the newly
// selected measurement (or nothing), so a save afterwards keeps its memo.
bool MainForm::DeleteByButton(WEventData&)
{
    DeleteSelectedMeasurement();
    ShowDetails(SelectedMeasurement());
    return false;
}

bool MainForm::OpenReport(WEventData&)
{
    ShowRecord();
    return false;
}

bool MainForm::TreeDoubleClick(WEventData& data)
{
    showDateAndMemo(data);
    ShowRecord();
    return false;
}

bool MainForm::TreeKeyDown(WEventData& data)
{
    if (data.keyCode == VirtualKey::Delete) DeleteSelectedMeasurement();
    return false;
}

bool MainForm::UploadMeasurement()
{
    auto* measurement = new Meres;
    if (!measurement->ReceiveMeasurement()) {
        delete measurement;
        return false;
    }
    if (!measurements.Add(measurement)) {
        ShowMessage(0, "Nem sikerült feljegyezni az eredményeket.");
        delete measurement;
        return false;
    }
    measurement->unsaved = receiving;
    UpdateCommandStates();
    AddMeasurementToTree(measurement, false);
    return true;
}

bool MainForm::AddMeasurementToTree(Meres* measurement, bool keepSelection)
{
    const WTreeNodeSpec spec = RootNodeSpec(*measurement, false);
    const WTreeNode root = tv_meres->InsertNode(WTreeNode(), spec.text, spec.image, spec.stateImage, spec.data, true);
    if (measurement->header->qualification != 0)
        for (MeasurementKind kind = FirstChildKind; kind <= LastChildKind; ++kind)
            AddKindChildNode(measurement, kind, root);
    if (!keepSelection) tv_meres->SelectNode(root);
    return true;
}

// A whole file's measurements reach the tree as one insertion; the last one
// is selected, as when each was added and selected in turn.
void MainForm::AddMeasurementsToTree(const std::vector<Meres*>& added)
{
    const std::vector<WTreeNode> roots = InsertRootNodes(added);
    if (!roots.empty()) tv_meres->SelectNode(roots.back());
}

std::vector<WTreeNode> MainForm::InsertRootNodes(const std::vector<Meres*>& added)
{
    return tv_meres->InsertSortedRoots(added.size(), [&](std::size_t i) { return RootNodeSpec(*added[i], true); });
}

bool MainForm::AddKindChildNode(Meres* measurement, MeasurementKind kind, WTreeNode parent)
{
    if (!KindBitSet(measurement->header->kinds, kind)) return true;
    const WTreeNodeSpec spec = KindNodeSpec(*measurement, kind);
    tv_meres->InsertNode(parent, spec.text, spec.image, spec.stateImage, spec.data, false);
    return true;
}

// The details always belong to the selected measurement: the tree's
// SelectEvent brings them; a click that leaves the selection changes nothing.
bool MainForm::showDateAndMemo(WEventData& data)
{
    WTreeNode node = data.node;
    if (!node) {
        ShowDetails(nullptr);
        return false;
    }
    const WString nodeText = tv_meres->NodeText(node);
    if (const WTreeNode parent = tv_meres->Parent(node)) node = parent;
    const Meres* measurement = MeasurementOf(tv_meres->NodeData(node));
    if (!measurement) return false;
    LogLine("%s: showDateAndMemo( %s )", nodeText.c_str(), measurement->memo.c_str());
    ShowDetails(measurement);
    return false;
}

void MainForm::ShowDetails(const Meres* measurement)
{
    if (!measurement) {
        for (WTextBox* box : {textb_ido, textb_proxi, textb_saveinfo, textb_memo}) box->SetText("");
        return;
    }
    textb_ido->SetText(measurement->MeasurementDateText());
    const std::uint32_t id = measurement->OperatorId();
    textb_proxi->SetText(id == 0 ? WString("-") : WString::Format("%lu", static_cast<unsigned long>(id)));
    textb_saveinfo->SetText(measurement->fileTitle.IsEmpty() ? WString(NotSavedYet) : measurement->fileTitle);
    // The box shows the whole memo, or the front of one too long to lay out
    // quickly; the rest stays behind the box through every edit, and a save
    // writes it all.
    textb_memo->SetLongText(measurement->memo);
}

Meres* MainForm::SelectedMeasurement(WTreeNode& rootNode)
{
    rootNode = WTreeNode();
    if (!tv_meres) return nullptr;
    WTreeNode node = tv_meres->SelectedNode();
    if (!node) return nullptr;
    if (const WTreeNode parent = tv_meres->Parent(node)) node = parent;
    rootNode = node;
    return MeasurementOf(tv_meres->NodeData(node));
}

Meres* MainForm::SelectedMeasurement()
{
    WTreeNode root;
    return SelectedMeasurement(root);
}

MeasurementSelection MainForm::Selection()
{
    MeasurementSelection selection;
    WTreeNode root;
    selection.measurement = SelectedMeasurement(root);
    if (!selection.measurement) return selection;
    const WTreeNode node = tv_meres->SelectedNode();
    selection.nodeText = tv_meres->NodeText(node);
    if (!(node == root)) {
        // A kind node's data is its kind.
        selection.kindNode = true;
        selection.kind = static_cast<MeasurementKind>(tv_meres->NodeData(node));
        selection.parentText = tv_meres->NodeText(root);
    }
    return selection;
}

// Every edit goes straight into the selected measurement and marks it
// unsaved; its node shows the mark in place, without re-sorting. The box
// takes a '?' for a character Windows-1250 cannot hold, so the file gets what
// the box shows.
bool MainForm::MemoChanged(WEventData&)
{
    WTreeNode root;
    Meres* measurement = SelectedMeasurement(root);
    if (!measurement) return false;
    measurement->memo = textb_memo->LongText();
    if (!measurement->unsaved) {
        measurement->unsaved = true;
        tv_meres->SetNodeText(root, RootNodeText(*measurement));
    }
    return false;
}

bool MainForm::DeleteSelectedMeasurement()
{
    WTreeNode root;
    Meres* measurement = SelectedMeasurement(root);
    if (!measurement) {
        ShowMessage(1, "Nincs kiválasztott mérés. Nem tudok törölni.");
        return false;
    }
    const long at = measurements.Find(measurement);
    if (at < 0) {
        LogLine("Nem tudtam kitorolni a memoriabol a merest.");
        return false;
    }
    textb_saveinfo->SetText("");
    measurements.Remove(static_cast<std::size_t>(at));
    tv_meres->DeleteNode(root);
    measurement->CloseMeasurementDiagrams();
    delete measurement;
    UpdateCommandStates();
    ShowDetails(SelectedMeasurement());
    return true;
}

bool MainForm::SaveMeasurements(bool all)
{
    WTreeNode root;
    Meres* selected = SelectedMeasurement(root);
    if (!all && !selected) {
        ShowMessage(1, "Nincs kiválasztott mérés. Nem tudok menteni.");
        return false;
    }
    if (all && measurements.IsEmpty()) {
        ShowMessage(1, "Nincsenek elmentendő mérések.");
        return false;
    }
    const WString title =
        all ? WString("Mérések mentése...") : WString::Format("%s mentése...", tv_meres->NodeText(root).c_str());
    fileDialog->SetFolder(ResultFolder());
    fileDialog->SetOkCaption("Mentés");
    if (!fileDialog->Run(TheMainForm, "", title, ResultFileFilters())) return false;

    // "maf" in any letter case is kept as typed; any other extension is replaced.
    WFilePath path = fileDialog->Path();
    if (!EqualsIgnoringCase(path.Extension(), ResultFileExtension)) path.SetExtension(ResultFileExtension);
    saveFileName = path.Title();
    if (path.Exists() && !AskQuestion("A '%s' fájl már létezik. Felülírjam?", path.c_str())) return false;

    // Every edit of the memo box is already in the selected measurement. The
    // nodes whose unsaved mark the save takes off:
    std::vector<WTreeNode> marked;
    if (!all) {
        if (selected->unsaved) marked.push_back(root);
    } else {
        for (WTreeNode node = tv_meres->FirstRoot(); node; node = tv_meres->NextSibling(node))
            if (const Meres* measurement = MeasurementOf(tv_meres->NodeData(node)); measurement && measurement->unsaved)
                marked.push_back(node);
    }
    if (!WriteResultFile(path, all)) {
        ShowMessage(0, "Hiba történt az adatok mentése közben.");
        return false;
    }
    LastResultFile = path;

    // The tree adding each in list order gives, collapsed: a save changes
    // only the texts of the nodes that lose their unsaved mark, so the nodes
    // stay (the selected one among them), those texts change and the roots
    // are sorted again.
    for (WTreeNode node : marked) tv_meres->SetNodeText(node, RootNodeText(*MeasurementOf(tv_meres->NodeData(node))));
    std::vector<std::intptr_t> listOrder;
    listOrder.reserve(measurements.Count());
    for (const Meres* measurement : measurements) listOrder.push_back(reinterpret_cast<std::intptr_t>(measurement));
    tv_meres->SortRootsAgain(listOrder);
    const WTreeNode reselect = root ? root : tv_meres->FirstRoot();
    if (reselect) tv_meres->SelectNode(reselect);
    ShowDetails(SelectedMeasurement());
    return true;
}

bool MainForm::OpenResultFile()
{
    fileDialog->SetFolder(ResultFolder());
    fileDialog->SetOkCaption("Beolvasás");
    if (!fileDialog->Run(TheMainForm, LastResultFile.Text(), "Mérés(ek) beolvasása...", ResultFileFilters()))
        return false;
    const WFilePath path = fileDialog->Path();
    if (path.IsEmpty()) return false;
    if (!path.Exists()) {
        ShowMessage(0, "Nincs ilyen fájl: '%s'.", path.c_str());
        return false;
    }
    const bool read = ReadResultFile(path);
    UpdateCommandStates();
    if (!read) return false;
    LastResultFile = path;
    return true;
}

WString MainForm::DisplayedMeasurementTime() const
{
    return textb_ido ? textb_ido->Text() : WString();
}

bool MainForm::ConfirmExit(WEventData&)
{
    if (AllMeasurementsSaved()) return false;
    const int answer = WMessageBox::Show("Kérdés", "Vannak elmentetlen mérési eredmények. Valóban ki akar lépni?",
                                         WMessageBoxFlags::YesNo | WMessageBoxFlags::IconInformation);
    return answer != IDYES;
}
