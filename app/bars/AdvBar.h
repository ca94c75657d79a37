#pragma once
// A widget made of child controls that stands for one integer in a range:
// a position between min and max, shown by a dot somewhere along a track.
// Every position change updates the value text and then tells the one
// change callback (the application controller), with a null argument.
//
// Positions of item-bound bars are value indexes of a BIOS item. A bar
// whose value could not be read, or whose item has no value at all, is
// "unread": it keeps its position but shows none, takes no input and looks
// disabled until a read succeeds, and the controller writes nothing for it,
// so that nothing the BIOS did not report is ever written back.
//
// Whether a bar takes input is its page's choice and its read state
// together: a bar read again after a failed read takes the state its page
// gave it, never more.

#include <vector>

#include "app/bars/AdvControl.h"
#include "app/bars/BarHost.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/Control.h"
#include "platform/vcl/WinControl.h"

class AdvBar : public AdvControl {
public:
    AdvBar() = default;
    // Forgets the children; their owner frees them.
    ~AdvBar() override;

    // Left, Top and Visible of the first child; 0 / false without children.
    int GetLeft() const override;
    int GetTop() const override;
    bool IsVisible() const override;
    void SetVisible(bool visible) override;
    int GetHeight() const override { return 0; }

    // Reads the bound value again; moves (and notifies) only on a change.
    virtual void Refresh() = 0;
    // Moves to the item's default value.
    virtual void LoadDefault() = 0;
    // Creates the children on the host's window at (left, top) and reads
    // the value.
    virtual void Build(BarHost& host, int left, int top) = 0;
    virtual DWORD GetItemId() const = 0;
    // The page's choice; the bar takes input only while it is also read.
    void SetEnabled(bool enabled);
    // Pixels from the position min to the position max.
    virtual int GetTrackLength() const = 0;
    // Pixel offset of the track's start from GetLeft.
    virtual int GetTrackStart() const = 0;
    virtual void UpdateValueText() = 0;
    virtual int GetDotOffset() const = 0;
    virtual void SetDotOffset(int offset) = 0;
    // True only when the value was read from the BIOS at the last read and
    // the range is usable: only such a bar may take part in an apply.
    virtual bool IsRead() const { return m_read; }
    // A read bar whose position is not what the BIOS held at its last read:
    // the settings are pending exactly while some bar differs.
    bool DiffersFromBios() const { return IsRead() && m_position != m_biosPosition; }
    // True for a bar whose record's place in an apply list says what it is
    // for (the k-th CPU ratio record is core k's): unread, it still takes
    // its place, with a value that no apply writes. Other unread bars are
    // left out of the list.
    virtual bool KeepsPlaceWhenUnread() const { return false; }

    int GetPosition() const { return m_position; }
    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }
    // True while the bar takes input: enabled by its page and read.
    bool IsEnabled() const { return m_enabled; }
    bool IsEnabledByPage() const { return m_enabledByPage; }
    // Clamps to min..max, moves the dot and notifies, even when the
    // position stays the same.
    void SetPosition(int position);
    // SetPosition only when `position` differs from the current one.
    void SetPositionIfChanged(int position);
    // A new maximum (never below min) keeps the position within the range;
    // the same maximum does nothing.
    void SetMax(int max);
    // One step; nothing at the end of the range, so that a click there
    // announces no change.
    void StepUp();
    void StepDown();

    void AddChild(TControl* control) { m_children.push_back(control); }
    const std::vector<TControl*>& Children() const { return m_children; }
    void SetOnChange(const TNotifyEvent& onChange) { m_onChange = onChange; }
    // UpdateValueText, then the change callback with a null argument.
    void NotifyChange();
    // The change callback, for a page that puts its own in front of it.
    const TNotifyEvent& GetOnChange() const { return m_onChange; }

    // The dot offset of `position` along the track, 0..GetTrackLength. A
    // range of one value, or a track without length, gives 0.
    int PositionToOffset(int position) const;
    // The position nearest to `offset`, min..max; min for a track without
    // length.
    int OffsetToPosition(int offset) const;

protected:
    friend class DotDrag;
    // Sets the position without moving the dot (while the dot is dragged).
    void SetPositionQuietly(int position) { m_position = position; }
    // A read state that changes whether the bar takes input shows it.
    void MarkRead(bool read);
    // Shows the bar taking input or not: by default every child's Enabled.
    // Runs only when that state changes.
    virtual void ShowEnabled(bool enabled);
    // What the BIOS held at the read that succeeded last.
    void SetBiosPosition(int position) { m_biosPosition = position; }

private:
    void UpdateEnabledState();

    int m_max = 100;
    int m_min = 0;
    int m_position = 0;
    std::vector<TControl*> m_children;
    TNotifyEvent m_onChange;
    bool m_enabled = true;  // as shown; the children start enabled
    bool m_enabledByPage = true;
    bool m_read = false;
    int m_biosPosition = 0;
};
