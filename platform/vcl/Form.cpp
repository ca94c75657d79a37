/*
 * Implements top-level forms: window styles from the border and form styles, showing and first
 * placement, closing through OnCloseQuery and DoClose, and a modal loop. A visibility change goes
 * through VisibleChanged to ShowHandle, which on showing creates every child window handle, places
 * the form once, calls DoShow and only then shows the window. ShowModal disables the thread's
 * other visible, enabled windows and pumps messages through Application until a ModalResult
 * survives CloseModal or the application terminates; then it re-enables those windows. Release
 * posts CM_RELEASE, so the form is deleted in Dispatch once the current message handling has
 * returned.
 */
#include "platform/vcl/Form.h"

#include "platform/vcl/Application.h"

namespace {

// `except` is the modal form itself, and `windows` collects what was disabled so it can be enabled
// again.
struct DisabledWindows {
    HWND except;
    std::vector<HWND> windows;
};

BOOL CALLBACK DisableWindow(HWND window, LPARAM data)
{
    auto* state = reinterpret_cast<DisabledWindows*>(data);
    // Windows that are already disabled are skipped, so they stay disabled after the modal loop
    // re-enables the list.
    if (window != state->except && IsWindowVisible(window) && IsWindowEnabled(window)) {
        EnableWindow(window, FALSE);
        state->windows.push_back(window);
    }
    return TRUE;
}

}  // namespace

TCustomForm::TCustomForm(TComponent* owner) : TCustomControl(owner)
{
    SetVisible(false);
    StoreBounds(0, 0, 320, 240);
    SetColor(clBtnFace);
    SetParentFont(false);
    SetControlStyle(ControlStyle() | csAcceptsControls);
}

TCustomForm::~TCustomForm()
{
    Destroying();
    // Hides the window before the base destructors tear the form down.
    if (HandleAllocated() && Visible())
        ShowWindow(Handle(), SW_HIDE);
}

void TCustomForm::AfterConstruction()
{
    // Runs once; Show and ShowModal call it for a form that has not gone through it yet.
    if (m_created)
        return;
    m_created = true;
    HandleNeeded();
    DoCreate();
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style)
{
    if (style == m_borderStyle)
        return;
    m_borderStyle = style;
    // The border is fixed in the window styles when the window is created, so the window is made
    // again.
    RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle style)
{
    if (style == m_formStyle)
        return;
    m_formStyle = style;
    // Without a handle, CreateParams applies WS_EX_TOPMOST when the window is created.
    if (HandleAllocated())
        SetWindowPos(Handle(), style == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::CreateParams(TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    // Forms are top-level windows that start hidden; ShowHandle makes them visible.
    params.Style &= ~(WS_CHILD | WS_VISIBLE);
    switch (m_borderStyle) {
    case bsNone:
        params.Style |= WS_POPUP;
        break;
    case bsSingle:
        params.Style |= WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_BORDER;
        break;
    case bsToolWindow:
        params.Style |= WS_CAPTION | WS_SYSMENU | WS_BORDER;
        params.ExStyle |= WS_EX_TOOLWINDOW;
        break;
    case bsSizeable:
        params.Style |= WS_OVERLAPPEDWINDOW;
        break;
    case bsDialog:
        params.Style |= WS_POPUP | WS_CAPTION | WS_SYSMENU;
        params.ExStyle |= WS_EX_DLGMODALFRAME;
        break;
    case bsSizeToolWin:
        params.Style |= WS_OVERLAPPEDWINDOW;
        params.ExStyle |= WS_EX_TOOLWINDOW;
        break;
    }
    if (m_formStyle == fsStayOnTop)
        params.ExStyle |= WS_EX_TOPMOST;
    // A form with no parent window is owned by the application's window.
    if (!params.WndParent && Application)
        params.WndParent = Application->Handle();
}

void TCustomForm::CreateAllHandles(TWinControl* control)
{
    control->HandleNeeded();
    for (int i = 0; i < control->ControlCount(); ++i)
        if (auto* windowed = dynamic_cast<TWinControl*>(control->Controls(i)))
            CreateAllHandles(windowed);
}

void TCustomForm::PlaceOnFirstShow()
{
    if (m_placed)
        return;
    m_placed = true;
    // All four centring positions centre on the primary screen and are clamped at 0: a form 320
    // wide on a 1920 screen gets left 800.
    if (m_position == poScreenCenter || m_position == poDesktopCenter || m_position == poMainFormCenter ||
        m_position == poOwnerFormCenter) {
        int left = (GetSystemMetrics(SM_CXSCREEN) - Width()) / 2;
        int top = (GetSystemMetrics(SM_CYSCREEN) - Height()) / 2;
        SetBounds(left < 0 ? 0 : left, top < 0 ? 0 : top, Width(), Height());
    }
}

void TCustomForm::VisibleChanged()
{
    // Hiding a form that never had a window needs no handle to be created.
    if (!Visible() && !HandleAllocated())
        return;
    HandleNeeded();
    ShowHandle(Visible());
}

void TCustomForm::ShowHandle(bool visible)
{
    if (visible) {
        CreateAllHandles(this);
        PlaceOnFirstShow();
        DoShow();
        ShowWindow(Handle(), m_activateOnShow ? SW_SHOW : SW_SHOWNOACTIVATE);
    } else {
        ShowWindow(Handle(), SW_HIDE);
        DoHide();
    }
}

void TCustomForm::Show()
{
    if (!m_created)
        AfterConstruction();
    SetVisible(true);
    BringToFront();
}

void TCustomForm::ShowWithoutActivating()
{
    m_activateOnShow = false;
    Show();
    m_activateOnShow = true;
}

bool TCustomForm::CloseQuery()
{
    bool canClose = true;
    OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close()
{
    // While the form is modal, Close only sets mrCancel; the loop in ShowModal then runs the close
    // queries through CloseModal.
    if (m_modal) {
        m_modalResult = mrCancel;
        return;
    }
    if (!CloseQuery())
        return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone)
        return;
    // Closing the main form ends the application instead of hiding the form.
    if (Application && Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    switch (action) {
    case caHide:
        Hide();
        break;
    case caMinimize:
        if (HandleAllocated())
            ShowWindow(Handle(), SW_MINIMIZE);
        break;
    case caFree:
        Release();
        break;
    default:
        break;
    }
}

void TCustomForm::Release()
{
    PostMessageA(Handle(), CM_RELEASE, 0, 0);
}

bool TCustomForm::Active() const
{
    return HandleAllocated() && GetActiveWindow() == const_cast<TCustomForm*>(this)->Handle();
}

void TCustomForm::CloseModal()
{
    // A refused close resets the result to mrNone, so the modal loop goes on.
    if (!CloseQuery()) {
        m_modalResult = mrNone;
        return;
    }
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone)
        m_modalResult = mrNone;
    else if (action == caFree)
        m_freeAfterModal = true;
}

TModalResult TCustomForm::ShowModal()
{
    if (Visible() || m_modal)
        throw EInvalidOperation("Cannot make a visible window modal");
    if (!m_created)
        AfterConstruction();
    // Cancels any mouse capture first, so a drag in another window does not carry on into a window
    // about to be disabled.
    if (HWND captured = GetCapture()) {
        SendMessageA(captured, WM_CANCELMODE, 0, 0);
        ReleaseCapture();
    }
    HWND self = Handle();
    HWND previousActive = GetActiveWindow();
    DisabledWindows disabled{self, {}};
    EnumThreadWindows(GetCurrentThreadId(), DisableWindow, reinterpret_cast<LPARAM>(&disabled));
    m_modal = true;
    m_modalResult = mrNone;
    bool sawQuit = false;
    // Runs on both a normal exit and an exception, so the disabled windows always come back.
    auto finish = [&] {
        // The owners come back before the dialog hides, so activation
        // returns to them and not to another application.
        for (auto it = disabled.windows.rbegin(); it != disabled.windows.rend(); ++it)
            if (IsWindow(*it))
                EnableWindow(*it, TRUE);
        m_modal = false;
        Hide();
        if (previousActive && IsWindow(previousActive))
            SetActiveWindow(previousActive);
        if (sawQuit)
            PostQuitMessage(0);  // the loop further out must end too
    };
    try {
        Show();
        bool wasTerminated = Application->Terminated();
        while (true) {
            if (Application->Terminated()) {
                // A termination that starts during this loop is posted again as a quit message for
                // the outer loop; one that was already pending is not.
                sawQuit = !wasTerminated;
                if (m_modalResult == mrNone)
                    m_modalResult = mrCancel;
                break;
            }
            Application->HandleMessage();
            if (m_modalResult != mrNone) {
                CloseModal();
                // CloseModal may reset the result to mrNone, which keeps the dialog open.
                if (m_modalResult != mrNone)
                    break;
            }
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    TModalResult result = m_modalResult;
    // A caFree chosen during the modal close only takes effect here: the result is read first and
    // the deletion is posted.
    if (m_freeAfterModal) {
        m_freeAfterModal = false;
        Release();
    }
    return result;
}

void TCustomForm::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_CLOSE:
        // WM_CLOSE is not passed on to the base Dispatch, so the close actions decide what happens
        // to the window.
        Close();
        return;
    case CM_RELEASE:
        // Returns at once after delete this, with no member touched and no base dispatch.
        delete this;
        return;
    case WM_ACTIVATEAPP:
        if (Application)
            Application->ActivateChanged(message.WParam != 0);
        break;
    case WM_ACTIVATE:
        if (LOWORD(message.WParam) == WA_INACTIVE)
            OnDeactivate(this);
        else
            OnActivate(this);
        break;
    default:
        break;
    }
    TCustomControl::Dispatch(message);
}
