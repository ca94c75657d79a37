/*
 * Implements the base object, persistence, component ownership and string-list classes. ClassName
 * demangles the runtime type name once per class and caches it in a process-wide map. Assign hands
 * off to the source's AssignTo, which by default ends in an EConvertError naming both classes. A
 * component owns its children: inserting moves a child from any earlier owner, and destruction
 * marks the whole tree, tells every free-notification partner, deletes children last-first and
 * then leaves its own owner. TStrings builds Add, Move, Text and file loading on the
 * Get/Insert/Delete/PutObject primitives, and TStringList raises OnChange only outside
 * BeginUpdate/EndUpdate.
 */
#include "platform/vcl/Classes.h"

#include "platform/vcl/LibraryTables.h"
#include "platform/vcl/Streams.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <typeinfo>

namespace {

// "qn::TShapedFormMaker" -> "TShapedFormMaker"; template arguments are kept.
std::string WithoutNamespaces(const std::string& name)
{
    // depth counts open '<' so that a "::" inside template arguments is not taken as a namespace
    // break: "a::B<c::D>" sets start to 3 and yields "B<c::D>".
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':')
            start = i + 2;
    }
    return name.substr(start);
}

}  // namespace

// Keyed by the type_info address; as a function-local static it is built on first use, whatever
// the order of static initialisation.
std::map<const std::type_info*, std::string>& ClassNames()
{
    static std::map<const std::type_info*, std::string> names;
    return names;
}

std::string TObject::ClassName() const
{
    // One demangling per class; the GUI thread asks this for every window.
    auto& names = ClassNames();
    const std::type_info& type = typeid(*this);
    auto found = names.find(&type);
    if (found != names.end())
        return found->second;
    int status = 0;
    // The demangled buffer is malloc'd by the runtime and freed below; on failure (status not 0)
    // the raw mangled name is kept instead.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = WithoutNamespaces(status == 0 && demangled ? demangled : type.name());
    std::free(demangled);
    names[&type] = name;
    return name;
}

void TObject::Dispatch(TMessage& message)
{
    DefaultHandler(message);
}

void TObject::DefaultHandler(TMessage& message) {}

void TPersistent::Assign(TPersistent* source)
{
    // A null source goes straight to AssignError, which reports it as "nil".
    if (source)
        source->AssignTo(this);
    else
        AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* destination)
{
    // Reached when the source class knows no conversion either, so the destination raises the
    // error.
    destination->AssignError(this);
}

void TPersistent::AssignError(TPersistent* source)
{
    std::string sourceName = source ? source->ClassName() : "nil";
    // For example, "Cannot assign a TFoo to a TBar".
    throw EConvertError("Cannot assign a " + sourceName + " to a " + ClassName());
}

TComponent::TComponent(TComponent* owner)
{
    if (owner)
        owner->InsertComponent(this);
}

TComponent::~TComponent()
{
    // Marks this component and everything it owns as csDestroying before any partner or child
    // hears of the teardown.
    Destroying();
    // Loops over a copy because a partner's Notification may change these lists. This component is
    // also erased from each partner's list, so the partner never calls back into it later.
    for (TComponent* listener : std::vector<TComponent*>(m_freeNotifies)) {
        listener->Notification(this, opRemove);
        auto& theirs = listener->m_freeNotifies;
        theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
    }
    m_freeNotifies.clear();
    // Children go first, while this component still has its owner.
    DestroyComponents();
    if (m_owner)
        m_owner->RemoveComponent(this);
}

void TComponent::InsertComponent(TComponent* component)
{
    // A component has one owner at most: inserting it elsewhere moves it, and inserting it into
    // the same owner again moves it to the end.
    if (component->m_owner)
        component->m_owner->RemoveComponent(component);
    m_components.push_back(component);
    component->m_owner = this;
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component)
{
    auto found = std::find(m_components.begin(), m_components.end(), component);
    if (found == m_components.end())
        return;
    // The notification comes before the erase, so a handler still finds the component in the list.
    Notification(component, opRemove);
    m_components.erase(std::find(m_components.begin(), m_components.end(), component));
    component->m_owner = nullptr;
}

void TComponent::DestroyComponents()
{
    while (!m_components.empty()) {
        // Children are removed last-first, reversing insertion order. RemoveComponent clears the
        // child's owner, so the child's destructor does not try to remove itself a second time.
        TComponent* last = m_components.back();
        RemoveComponent(last);
        last->Destroying();
        delete last;
    }
}

void TComponent::Destroying()
{
    // The flag makes repeated calls cheap, for example the destructor's call after
    // DestroyComponents has already marked the child.
    if (m_state & csDestroying)
        return;
    m_state |= csDestroying;
    for (TComponent* component : m_components)
        component->Destroying();
}

void TComponent::FreeNotification(TComponent* component)
{
    // The link is kept on both sides, so whichever component dies first notifies the other. A null
    // component, self and duplicates are ignored.
    if (!component || component == this)
        return;
    if (std::find(m_freeNotifies.begin(), m_freeNotifies.end(), component) == m_freeNotifies.end())
        m_freeNotifies.push_back(component);
    if (std::find(component->m_freeNotifies.begin(), component->m_freeNotifies.end(), this) ==
        component->m_freeNotifies.end())
        component->m_freeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component)
{
    m_freeNotifies.erase(std::remove(m_freeNotifies.begin(), m_freeNotifies.end(), component), m_freeNotifies.end());
    if (component)
        component->m_freeNotifies.erase(
            std::remove(component->m_freeNotifies.begin(), component->m_freeNotifies.end(), this),
            component->m_freeNotifies.end());
}

void TComponent::Notification(TComponent* component, TOperation operation) {}

namespace {
std::vector<TRegisteredPage>& Pages()
{
    static std::vector<TRegisteredPage> pages;
    return pages;
}
}  // namespace

void RegisterComponents(const std::string& page, const std::vector<std::string>& classNames)
{
    auto& pages = Pages();
    // A page name seen again adds to the existing page; pages keep their order of first
    // registration.
    auto found = std::find_if(pages.begin(), pages.end(), [&](const TRegisteredPage& p) { return p.page == page; });
    if (found == pages.end()) {
        pages.push_back({page, {}});
        // The iterator is taken again after push_back, because push_back can invalidate the old
        // one.
        found = pages.end() - 1;
    }
    for (const std::string& name : classNames)
        if (std::find(found->classNames.begin(), found->classNames.end(), name) == found->classNames.end())
            found->classNames.push_back(name);
}

const std::vector<TRegisteredPage>& RegisteredComponentPages()
{
    return Pages();
}

void TStrings::Put(int index, const std::string& text)
{
    // Delete drops the attached object, so it is read first and put back after the Insert.
    void* object = GetObject(index);
    Delete(index);
    Insert(index, text);
    PutObject(index, object);
}

int TStrings::Add(const std::string& text)
{
    int index = Count();
    Insert(index, text);
    return index;
}

int TStrings::AddObject(const std::string& text, void* object)
{
    int index = Add(text);
    PutObject(index, object);
    return index;
}

int TStrings::IndexOf(const std::string& text) const
{
    // Compares ignoring case via lstrcmpiA and returns the first match, or -1 when there is none.
    for (int i = 0; i < Count(); ++i)
        if (lstrcmpiA(Get(i).c_str(), text.c_str()) == 0)
            return i;
    return -1;
}

void TStrings::Move(int from, int to)
{
    if (from == to)
        return;
    // `to` counts after the removal: A,B,C with Move(0,2) gives B,C,A.
    std::string text = Get(from);
    void* object = GetObject(from);
    Delete(from);
    Insert(to, text);
    PutObject(to, object);
}

std::string TStrings::Text() const
{
    std::string text;
    // Every line, the last included, ends in CRLF; an empty list gives an empty string.
    for (int i = 0; i < Count(); ++i)
        text += Get(i) + "\r\n";
    return text;
}

void TStrings::SetText(const std::string& text)
{
    // The update bracket makes a string list fire a single OnChange for the whole load.
    BeginUpdate();
    Clear();
    size_t start = 0;
    while (start < text.size()) {
        // A line ends at CR, LF or CRLF, and a final break adds no empty line: "a\n" gives just
        // "a", while "a\n\n" gives "a" and "".
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            Add(text.substr(start));
            break;
        }
        Add(text.substr(start, end - start));
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    EndUpdate();
}

// Through the library's file streams, not the C++ ones: an iostream drags
// the whole locale library into every binary that links this file.
void TStrings::LoadFromFile(const std::string& fileName)
{
    TFileStream file(fileName, fmOpenRead | fmShareDenyNone);
    // Reads the whole file as raw bytes, with no conversion of encoding.
    std::string contents(static_cast<size_t>(file.Size()), '\0');
    file.ReadBuffer(&contents[0], static_cast<long>(contents.size()));
    SetText(contents);
}

void TStrings::SaveToFile(const std::string& fileName) const
{
    TFileStream file(fileName, fmCreate);
    const std::string text = Text();
    file.WriteBuffer(text.data(), static_cast<long>(text.size()));
}

void TStrings::BeginUpdate()
{
    // Only the outermost Begin/End pair toggles the update state; an EndUpdate at count 0 is
    // ignored.
    if (m_updateCount++ == 0)
        SetUpdateState(true);
}

void TStrings::EndUpdate()
{
    if (m_updateCount > 0 && --m_updateCount == 0)
        SetUpdateState(false);
}

void TStrings::Assign(TPersistent* source)
{
    if (auto* strings = dynamic_cast<TStrings*>(source)) {
        // Without this early return, Clear would empty the source before it is copied.
        if (strings == this)
            return;
        BeginUpdate();
        Clear();
        for (int i = 0; i < strings->Count(); ++i)
            AddObject(strings->Get(i), strings->GetObject(i));
        EndUpdate();
        return;
    }
    TPersistent::Assign(source);
}

void TStringList::CheckIndex(int index, bool allowEnd) const
{
    // With allowEnd, Count itself is a valid index, so that Insert can append.
    int limit = Count() + (allowEnd ? 1 : 0);
    if (index < 0 || index >= limit)
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

std::string TStringList::Get(int index) const
{
    CheckIndex(index, false);
    return m_items[index].text;
}

void TStringList::Put(int index, const std::string& text)
{
    CheckIndex(index, false);
    m_items[index].text = text;
    Changed();
}

void* TStringList::GetObject(int index) const
{
    CheckIndex(index, false);
    return m_items[index].object;
}

void TStringList::PutObject(int index, void* object)
{
    CheckIndex(index, false);
    m_items[index].object = object;
}

void TStringList::Insert(int index, const std::string& text)
{
    CheckIndex(index, true);
    // In a sorted list the index is checked but not used. upper_bound places the text after any
    // entries equal to it ignoring case, so duplicates keep their order of arrival.
    if (m_sorted) {
        auto at = std::upper_bound(m_items.begin(), m_items.end(), text, [](const std::string& t, const Item& item) {
            return lstrcmpiA(t.c_str(), item.text.c_str()) < 0;
        });
        m_items.insert(at, Item{text, nullptr});
    } else {
        m_items.insert(m_items.begin() + index, Item{text, nullptr});
    }
    Changed();
}

void TStringList::Delete(int index)
{
    CheckIndex(index, false);
    m_items.erase(m_items.begin() + index);
    Changed();
}

void TStringList::Clear()
{
    if (m_items.empty())
        return;
    m_items.clear();
    Changed();
}

void TStringList::SetSorted(bool sorted)
{
    // Switching sorting on sorts the existing items, and switching it off keeps their current
    // order.
    if (sorted && !m_sorted) {
        m_sorted = true;
        Sort();
    }
    m_sorted = sorted;
}

void TStringList::Sort()
{
    // stable_sort keeps entries that differ only in case in their relative order.
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const Item& a, const Item& b) { return lstrcmpiA(a.text.c_str(), b.text.c_str()) < 0; });
    Changed();
}

void TStringList::SetUpdateState(bool updating)
{
    // Ends an update with one OnChange, even if nothing changed in between.
    if (!updating)
        Changed();
}

void TStringList::Changed()
{
    if (UpdateCount() == 0)
        OnChange(this);
}
