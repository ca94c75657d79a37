/*
 * Runs the Save Profile dialog from a single Director instance. Build stores the dialog in
 * m_dialog and creates the skinned buttons, images and labels, including the ask dialog's Yes, No
 * and OK buttons; Wire must come after it because it uses those buttons to hook the handlers.
 * Typing in the name field goes through OnNameChange, which checks the name, shows the reason for
 * a refusal under the field, selects the matching list entry and enables Save and Delete. Saving
 * and deleting build their paths with ProfilePath, which refuses unsafe names, and ask through
 * AskDialog before a file is replaced or removed.
 */
#include "profiledialog/Director.h"

#include <algorithm>
#include <cstring>

#include "ocapi/ZxOcLib.h"
#include "platform/vcl/Application.h"
#include "profiledialog/AskDialog.h"
#include "profiledialog/DovrelForms.h"
#include "profiledialog/FormPicture.h"
#include "profiledialog/ProfileDialog.h"
#include "profiledialog/ShadowForms.h"
#include "vessa/System/ForegroundWindow.h"
#include "vessa/System/KyMultiLang.h"
#include "vessa/System/WritePathTexts.h"
#include "vessa/fileutl/Source/FileNameRules.h"
#include "vessa/fileutl/Source/PathUtility.h"
#include "vessa/fileutl/Source/ProfileFiles.h"
#include "vessa/widget/layout/Source/ListScrollMark.h"

namespace {

constexpr TColor kButtonTextColor = 0xCCCCCC;
constexpr TColor kButtonActiveTextColor = 0xFDE69B;
constexpr TColor kListHighlightColor = 0xC75080;
constexpr TColor kNameHintColor = 0x5AB4FF;
// Characters no file name holds (with the control characters).
constexpr char kCharactersNoFileNameHolds[] = "\\/:*?\"<>|";

using IsWow64ProcessFunction = BOOL(WINAPI*)(HANDLE, PBOOL);

// The address is looked up once and kept in a function-local static; it is null when kernel32 has
// no such export, and IsWow64 checks for that before calling it.
IsWow64ProcessFunction IsWow64ProcessEntry()
{
    static const auto entry = reinterpret_cast<IsWow64ProcessFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32"), "IsWow64Process")));
    return entry;
}
// Looked up when the library is loaded.
const IsWow64ProcessFunction kIsWow64AtLoad = IsWow64ProcessEntry();

// Bytes are taken unsigned, so characters above 0x7F are not counted as control characters; the
// zero byte, which strchr would match as the string's terminator, is already caught by the first
// test.
bool HoldsCharacterNoFileNameHolds(const std::string& name)
{
    return std::any_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || std::strchr(kCharactersNoFileNameHolds, byte) != nullptr;
    });
}

// Lowercases a copy in place with the ANSI code page's rules; an empty string is returned without
// the call.
std::string AnsiLower(std::string text)
{
    if (!text.empty())
        CharLowerBuffA(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

}  // namespace

namespace dovrel {

// Allocated on first call and never deleted.
Director& Director::Instance()
{
    static Director* instance = new Director;
    return *instance;
}

Director::~Director() = default;

// Needs m_dialog, so it works only after Build has set it.
void Director::LoadBlendedPicture(const std::string& file, TBitmap* bitmap, int x, int y)
{
    LoadSkin(file, bitmap);
    BlendOntoBackground(bitmap, m_dialog->Background->Picture()->Bitmap(), x, y);
}

// pictures holds four file names in the order raised, sunken, focused and disabled, matching
// setters; an empty name leaves that state's picture unset. The same x and y place the button and
// pick the part of the background blended into each picture.
void Director::CreateSkinButton(KyButtonTx*& button, TWinControl* parent, int x, int y, const std::string* pictures,
                                const std::string& text, const std::string& hint, bool handCursor)
{
    button = new KyButtonTx(parent);
    button->SetParent(parent);
    TBitmap picture;
    void (KyFourStateAppearance::*const setters[])(TBitmap*) = {
        &KyFourStateAppearance::SetRaisedBmp, &KyFourStateAppearance::SetSunkenBmp,
        &KyFourStateAppearance::SetFocusedBmp, &KyFourStateAppearance::SetDisabledBmp};
    for (int i = 0; i < 4; ++i) {
        if (pictures[i].empty())
            continue;
        // One TBitmap is reloaded for each state before its setter is called.
        LoadBlendedPicture(pictures[i], &picture, x, y);
        (button->Appearance()->*setters[i])(&picture);
    }
    button->SetLeft(x);
    button->SetTop(y);
    if (!text.empty())
        button->SetCaption(text);
    if (!hint.empty()) {
        button->SetHint(hint);
        button->SetShowHint(true);
    }
    if (handCursor)
        button->SetCursor(crHandPoint);
    button->SetVisible(true);
    if (IsJapanese())
        button->Font()->SetCharset(vessa::kJapaneseCharSet);
}

void Director::StyleButton(KyButtonTx* button)
{
    button->Font()->SetName("Arial");
    button->Font()->SetColor(kButtonTextColor);
    button->FontColors()->SetFocused(kButtonActiveTextColor);
    button->FontColors()->SetSunken(kButtonActiveTextColor);
}

KyImage* Director::CreateSkinImage(TWinControl* parent, const std::string& file, int x, int y)
{
    auto* image = new KyImage(parent);
    image->SetParent(parent);
    image->SetLeft(x);
    image->SetTop(y);
    image->SetAutoSize(true);
    TBitmap picture;
    LoadSkin(file, &picture);
    image->Picture()->Assign(&picture);
    image->SetAlphaChannel(true);
    return image;
}

void Director::Build(TProfileDialog* dialog)
{
    m_dialog = dialog;
    // The fourth, disabled, state gets no picture.
    const std::string pictures[4] = {"small_button01_n.png", "small_button01_d.png", "small_button01_o.png", ""};
    KyButtonTx* yes = nullptr;
    KyButtonTx* no = nullptr;
    KyButtonTx* ok = nullptr;
    // button is a reference to a pointer, so CreateSkinButton writes straight into m_save,
    // m_delete, m_cancel or the locals yes, no and ok.
    struct Placement {
        KyButtonTx*& button;
        TWinControl* parent;
        int x, y;
        const char* key;
        int modalResult;
    };
    const Placement placements[] = {
        {m_save, dialog, 309, 61, kTextSave, mrNone},      {m_delete, dialog, 309, 107, kTextDelete, mrNone},
        {m_cancel, dialog, 309, 153, kTextCancel, mrNone}, {yes, AskDialog, 46, 134, kTextYes, mrYes},
        {no, AskDialog, 160, 134, kTextNo, mrNo},          {ok, AskDialog, 103, 134, kTextOk, mrOk},
    };
    for (const Placement& placement : placements) {
        CreateSkinButton(placement.button, placement.parent, placement.x, placement.y, pictures, Text(placement.key),
                         "", true);
        // The dialog's own buttons get mrNone so that a click runs their handler instead of
        // closing the dialog; Cancel gets its result in Wire.
        placement.button->SetModalResult(placement.modalResult);
        StyleButton(placement.button);
    }
    // The locals go out of scope here, so the ask dialog is the only holder of these three
    // buttons.
    AskDialog->SetAnswerButtons(yes, no, ok);

    m_typeName = CreateSkinImage(dialog, "type_name.png", 98, 62);
    m_names = CreateSkinImage(dialog, "names.png", 98, 98);
    // The fields lie on the frames.
    dialog->ProfileNameEdit->BringToFront();
    dialog->ProfileNameList->BringToFront();

    m_nameLabel = new TLabel(dialog);
    m_nameLabel->SetParent(dialog);
    m_nameLabel->Font()->SetName("Arial");
    m_nameLabel->Font()->SetHeight(-13);
    m_nameLabel->Font()->SetStyle(fsBold);
    m_nameLabel->Font()->SetColor(0xFFDE67);
    m_nameLabel->SetAutoSize(false);
    m_nameLabel->SetBounds(13, 62, 68, 21);
    m_nameLabel->SetCaption(Text("Name"));
    m_nameLabel->SetAlignment(taRightJustify);
    m_nameLabel->SetTransparent(true);

    m_title = new TLabel(dialog);
    m_title->SetParent(dialog);
    m_title->Font()->SetName("Arial");
    m_title->Font()->SetHeight(-15);
    m_title->Font()->SetStyle(fsBold);
    m_title->Font()->SetColor(0xFFFFFF);
    m_title->SetLeft(25);
    m_title->SetTop(16);
    m_title->SetCaption(Text(kTextSaveProfile));
    m_title->SetAutoSize(true);
    m_title->SetTransparent(true);

    // Below the list, where the face has room for two lines.
    m_nameHint = new TLabel(dialog);
    m_nameHint->SetParent(dialog);
    m_nameHint->Font()->SetName("Arial");
    m_nameHint->Font()->SetHeight(-11);
    m_nameHint->Font()->SetColor(kNameHintColor);
    m_nameHint->SetAutoSize(false);
    m_nameHint->SetBounds(98, 194, 186, 30);
    m_nameHint->SetWordWrap(true);
    m_nameHint->SetTransparent(true);
    m_nameHint->SetCaption("");

    if (IsJapanese()) {
        m_nameLabel->Font()->SetCharset(vessa::kJapaneseCharSet);
        m_title->Font()->SetCharset(vessa::kJapaneseCharSet);
        m_nameHint->Font()->SetCharset(vessa::kJapaneseCharSet);
    }

    // Owner-draw is set before the layout is attached, which draws the entries with the highlight
    // colour.
    dialog->ProfileNameList->SetStyle(lbOwnerDrawFixed);
    m_listLayout = std::make_unique<vessa::TCustomListBoxLayout>();
    m_listLayout->SetHighlightColor(kListHighlightColor);
    m_listLayout->Attach(dialog->ProfileNameList);
    const TListBox* list = dialog->ProfileNameList;
    // The scroll mark sits just right of the list, kWidth wide and as tall as the list; its
    // pointer is not kept.
    new vessa::TListScrollMark(dialog->ProfileNameList,
                               RECT{list->Left() + list->Width(), list->Top(),
                                    list->Left() + list->Width() + vessa::TListScrollMark::kWidth,
                                    list->Top() + list->Height()},
                               kListHighlightColor);
}

// Dereferences m_cancel, m_delete and m_save, so Build must run first.
void Director::Wire(TProfileDialog* dialog)
{
    m_cancel->SetModalResult(mrCancel);
    m_delete->OnClick = TNotifyEvent(this, &Director::OnDeleteClick);
    m_save->OnClick = TNotifyEvent(this, &Director::OnSaveClick);
    dialog->ProfileNameList->OnMouseDown = TMouseEvent(this, &Director::OnListMouseDown);
    dialog->ProfileNameList->OnClick = TNotifyEvent(this, &Director::OnListSelect);
    dialog->ProfileNameEdit->OnChange = TNotifyEvent(this, &Director::OnNameChange);
    dialog->ProfileNameEdit->OnKeyPress = TKeyPressEvent(this, &Director::OnNameKeyPress);
    // The dialog too: it holds the focus itself for a moment when it comes
    // back from a question or a message.
    dialog->OnKeyDown = TKeyEvent(this, &Director::OnDialogKeyDown);
    // Every control in the tab order gets the same key handler, so Tab, Enter and Escape are
    // handled whichever control has the focus.
    for (TWinControl* control : TabOrder())
        control->OnKeyDown = TKeyEvent(this, &Director::OnDialogKeyDown);
    dialog->OnShow = TNotifyEvent(this, &Director::OnShow);
}

std::vector<TWinControl*> Director::TabOrder() const
{
    return {m_dialog->ProfileNameEdit, m_dialog->ProfileNameList, m_save, m_delete, m_cancel};
}

// Each showing reloads the list from the folder. The shadow form is left hidden only when it is
// special and the process runs under WOW64.
void Director::OnShow(TObject*)
{
    ProfileShadowForm->FollowDialog();
    RefreshList();
    if (!(ProfileShadowForm->Special() && IsWow64()))
        ProfileShadowForm->Show();
    SetWindowPos(m_dialog->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    vessa::ForceForegroundWindow(m_dialog->Handle());
}

bool Director::IsWow64()
{
    BOOL wow64 = FALSE;
    // False when IsWow64Process is missing or fails; otherwise the flag it reports.
    return kIsWow64AtLoad && kIsWow64AtLoad(GetCurrentProcess(), &wow64) && wow64;
}

// Also clears the name field, disables Save and Delete and clears the hint, so each refresh starts
// with no name chosen.
void Director::RefreshList()
{
    TStrings* items = m_dialog->ProfileNameList->Items();
    items->Clear();
    items->BeginUpdate();
    for (const std::string& name : vessa::ListProfileNames(vessa::GetProfileFolder()))
        items->Add(name);
    items->EndUpdate();
    m_dialog->ProfileNameEdit->SetText("");
    SetSaveDeleteEnabled(false, false);
    ShowNameHint(nullptr);
}

void Director::ShowNameHint(const char* key)
{
    // A null key clears the hint; before Build there is no label, and nothing happens.
    if (m_nameHint)
        m_nameHint->SetCaption(key ? TextWith(key, std::to_string(TProfileDialog::kMaxNameLength)) : std::string());
}

void Director::SetSaveDeleteEnabled(bool save, bool remove)
{
    m_save->SetEnabled(save);
    m_delete->SetEnabled(remove);
}

bool Director::IsValidName(const std::string& name)
{
    // The length is measured on the text as typed, trailing spaces included, while the file-name
    // check uses the trimmed name; so a name of kMaxNameLength letters followed by one space is
    // refused.
    return name.size() <= static_cast<size_t>(TProfileDialog::kMaxNameLength) && IsSafeFileName(SavedName(name));
}

const char* Director::NameProblemKey(const std::string& name)
{
    // Checks run in this order: refused character, then length, then device name, so a name that
    // is too long and also holds a refused character reports the character.
    if (name.empty() || IsValidName(name))
        return nullptr;
    if (HoldsCharacterNoFileNameHolds(name))
        return kTextNameCharacter;
    if (name.size() > static_cast<size_t>(TProfileDialog::kMaxNameLength))
        return kTextNameTooLong;
    if (vessa::IsReservedDeviceName(SavedName(name)))
        return kTextNameReserved;
    return nullptr;  // dots and spaces alone: nothing to explain
}

std::string Director::SavedName(const std::string& typed)
{
    // Only trailing spaces are cut and leading ones stay: "ab  " becomes "ab", and "   " becomes
    // empty, which IsSafeFileName then refuses.
    const size_t end = typed.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : typed.substr(0, end + 1);
}

bool Director::IsSafeFileName(const std::string& name)
{
    if (name.empty())
        return false;
    // Anything that would name a path, a stream or a device is refused: a
    // profile is a file of the profile folder and nothing else.
    if (HoldsCharacterNoFileNameHolds(name))
        return false;
    if (vessa::IsDotsAndSpaces(name))
        return false;
    return !vessa::IsReservedDeviceName(name);
}

std::string Director::ProfilePath(const std::string& name)
{
    const std::string folder = vessa::GetProfileFolder();
    // An empty result tells callers not to touch the file system.
    if (folder.empty() || !IsSafeFileName(name))
        return std::string();
    return folder + name + vessa::kProfileExtension;
}

std::string Director::NameToSave(const std::string& typed)
{
    // A name matching a list entry (ignoring case) is kept as typed, trailing spaces included, so
    // a listed file whose name ends in spaces is the one replaced; any other name loses them. With
    // "Car " listed, typing "car " gives "car ", while typing "Bus " gives "Bus".
    return FindInList(typed) >= 0 ? typed : SavedName(typed);
}

int Director::FindInList(const std::string& name)
{
    // Both sides are lowercased with AnsiLower; the search is linear and returns the first match.
    const std::string wanted = AnsiLower(name);
    TStrings* items = m_dialog->ProfileNameList->Items();
    for (int i = 0; i < items->Count(); ++i)
        if (AnsiLower(items->Get(i)) == wanted)
            return i;
    return -1;
}

void Director::OnNameChange(TObject*)
{
    const std::string name = m_dialog->ProfileNameEdit->Text();
    // The edit reports a refused character as a change too: the text under
    // the field then keeps saying why it was refused.
    if (name == m_checkedName && !name.empty())
        return;
    // An empty name is always checked again, because the early return above needs a non-empty
    // name.
    m_checkedName = name;
    ShowNameHint(NameProblemKey(name));
    // An invalid name disables both buttons and leaves the list selection as it was.
    if (!IsValidName(name)) {
        SetSaveDeleteEnabled(false, false);
        return;
    }
    const int found = FindInList(NameToSave(name));
    // found is -1 when no entry matches, which clears the selection; Delete is enabled only for a
    // listed name.
    m_dialog->ProfileNameList->SetItemIndex(found);
    SetSaveDeleteEnabled(true, found >= 0);
}

bool Director::TakeSelectedName()
{
    TListBox* list = m_dialog->ProfileNameList;
    const int selected = list->ItemIndex();
    if (selected < 0)
        return false;
    m_dialog->ProfileNameEdit->SetText(list->Items()->Get(selected));
    return true;
}

void Director::OnListMouseDown(TObject*, TMouseButton, TShiftState, int, int)
{
    // Delete follows whether an entry is selected when the button goes down, and is disabled when
    // none is.
    m_delete->SetEnabled(TakeSelectedName());
}

void Director::OnListSelect(TObject*)
{
    // Unlike the mouse handler, this only enables Delete and never disables it.
    if (TakeSelectedName())
        m_delete->SetEnabled(true);
}

void Director::OnSaveClick(TObject*)
{
    const std::string name = m_dialog->ProfileNameEdit->Text();
    // An invalid name, a declined replacement or a failed write leaves the dialog open; only a
    // successful save closes it with mrOk.
    if (IsValidName(name) && SaveProfileAs(NameToSave(name))) {
        m_dialog->SetModalResult(mrOk);
    }
}

void Director::OnDialogKeyDown(TObject* sender, WORD& key, TShiftState shift)
{
    TListBox* list = m_dialog->ProfileNameList;
    switch (key) {
    case VK_ESCAPE:
        m_dialog->SetModalResult(mrCancel);
        break;
    case VK_TAB:
        MoveFocus(static_cast<TWinControl*>(sender), (shift & ssShift) ? -1 : 1);
        break;
    case VK_RETURN:
        // From the list, Enter first copies the selected entry into the name field; with no
        // selection it falls to the button test, which fails for a list, so nothing happens.
        // Saving also requires Save to be enabled, which OnNameChange keeps up to date.
        if (sender == m_dialog->ProfileNameEdit || (sender == list && TakeSelectedName())) {
            if (m_save->Enabled())
                OnSaveClick(m_save);
        } else if (auto* button = dynamic_cast<KyButtonTx*>(static_cast<TObject*>(sender))) {
            if (button->Enabled())
                button->Click();
        }
        break;
    default:
        // Other keys from anything but the list return before key is cleared, so those controls
        // still handle them themselves.
        if (sender != list)
            return;
        {
            const int count = list->Items()->Count();
            // page is the number of whole rows visible, at least 1; the inner max keeps a zero
            // item height from dividing by zero.
            const int page = std::max(1, list->ClientHeight() / std::max(1, list->ItemHeight()));
            const int target = vessa::ListKeyTarget(key, list->ItemIndex(), count, page);
            // Nothing to move to, or not a key that moves: the list's own.
            if (count == 0 || target < 0)
                return;
            list->SetItemIndex(target);  // scrolled into view
            // Calls the select handler directly, so keyboard moves fill the name field just as
            // clicks do.
            OnListSelect(list);
        }
        break;
    }
    // Clearing key stops the control from handling a key that was handled here.
    key = 0;
}

void Director::MoveFocus(TWinControl* from, int step)
{
    const std::vector<TWinControl*> order = TabOrder();
    const auto count = static_cast<int>(order.size());
    // at equals count when from is not one of the tab-order controls.
    int at = static_cast<int>(std::find(order.begin(), order.end(), from) - order.begin());
    if (at == count)  // from the dialog itself: to the first or the last
        at = step > 0 ? -1 : count;
    for (int i = 1; i <= count; ++i) {
        // The double modulo keeps negative steps in range: with five controls, stepping -1 from
        // index 0 gives (0 - 1) % 5 = -1, then (-1 + 5) % 5 = 4, which is Cancel. When no control
        // can take the focus, it stays where it was.
        TWinControl* next = order[static_cast<size_t>(((at + step * i) % count + count) % count)];
        if (next->CanFocus()) {
            next->SetFocus();
            return;
        }
    }
}

void Director::OnNameKeyPress(TObject*, char& key)
{
    if (key == '\r' || key == '\x1B' || key == '\t') {
        key = 0;  // handled as keys; a one-line edit would only beep
        return;
    }
    // The field takes text of the system's code page: a character beyond it
    // would arrive as "?", which no file name holds. It is refused, and
    // told as what it is.
    const wchar_t typed = Application ? Application->TypedCharacter() : 0;
    // Only a '?' that stands for some other typed character is refused; a real '?' passes here and
    // is refused later by the name check.
    if (key == '?' && typed != 0 && typed != L'?') {
        key = 0;
        ShowNameHint(kTextNameCodePage);
        return;
    }
    TEdit* edit = m_dialog->ProfileNameEdit;
    DWORD start = 0;
    DWORD end = 0;
    // EM_GETSEL fills start and end with the selection; when they differ, typing replaces the
    // selection, so the field does not count as full.
    SendMessageA(edit->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const bool full = edit->Text().size() >= static_cast<size_t>(TProfileDialog::kMaxNameLength) && start == end;
    // Only printable characters show the hint, so Backspace at the limit does not; the key itself
    // is let through.
    if (static_cast<unsigned char>(key) >= 0x20 && full)
        ShowNameHint(kTextNameTooLong);
}

bool Director::SaveProfileAs(const std::string& name)
{
    const std::string path = ProfilePath(name);
    // answer starts as mrYes, so a profile that does not exist yet is saved without asking.
    int answer = mrYes;
    // An empty path skips the existence check and goes straight to the error message below.
    if (!path.empty() && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
        // Named as listed: that is the file replaced.
        const int listed = FindInList(name);
        answer = AskDialog->AskCentered(
            TextWith(kTextReplaceProfile, listed >= 0 ? m_dialog->ProfileNameList->Items()->Get(listed) : name));
    }
    if (answer != mrYes)
        return false;
    // A return of 0 from ZxOcSaveCurrentDovrel is taken as a failed save.
    if (path.empty() || ZxOcSaveCurrentDovrel(path.c_str()) == 0) {
        // Nothing was saved: say so above the dialog (owned by it), and keep
        // the dialog open so that the caller is not told a profile exists.
        MessageBoxA(m_dialog->Handle(), "Save Profile Error!!", "Zendrix", MB_OK | MB_TOPMOST);
        return false;
    }
    return true;
}

void Director::OnDeleteClick(TObject*)
{
    TListBox* list = m_dialog->ProfileNameList;
    // Deletes the selected list entry, not the text in the name field.
    const int selected = list->ItemIndex();
    if (selected < 0)
        return;
    DeleteProfile(list->Items()->Get(selected));
    // The list is rebuilt even when deletion was declined, which also clears the name field and
    // the buttons.
    RefreshList();
}

void Director::DeleteProfile(const std::string& name)
{
    if (AskDialog->AskCentered(TextWith(kTextDeleteProfile, name)) != mrYes)
        return;
    // A listed name that could reach outside the profile folder is left alone.
    const std::string path = ProfilePath(name);
    if (!path.empty())
        DeleteFileA(path.c_str());
}

}  // namespace dovrel
