/*
 * Runs the core-unlock monitor window, created on first request and kept as the single instance.
 * Its face is two PNG files stacked into one 32-bit picture with premultiplied alpha, drawn by a
 * per-pixel-alpha layered window. The close button and the animation are separate movie windows.
 * The window keeps them shown, hidden and raised in step with its own visibility. Its dispatch
 * closes the window on a signed quit message and passes the core-unlock state to the animation.
 */
#include "app/forms/TurboInfoForm.h"

#include <algorithm>
#include <cstring>

#include "app/forms/BeTurbo.h"
#include "vessa/skin/PngReader.h"
#include "app/protocol/ZendrixMessages.h"
#include "platform/vcl/Application.h"
#include "turboInfo_Intel/src/gui/widget/LayeredWindow.h"
#include "vessa/fileutl/Source/PathUtility.h"

namespace {

// Set by CreateForm and cleared by the destructor, so a closed and destroyed window is created
// again on the next request.
TfrmTurboInfoMain* g_turboInfoWindow = nullptr;

constexpr RECT kDesignedBounds{356, 302, 356 + 228, 302 + 196};
constexpr int kCloseButtonX = 108;
constexpr int kCloseButtonY = 7;
constexpr int kCloseButtonSize = 12;
constexpr int kAnimationX = 5;
constexpr int kAnimationY = 20;
constexpr int kAnimationWidth = 121;
constexpr int kAnimationHeight = 120;

}  // namespace

// Every caller gets the same instance; only the first call creates it.
TfrmTurboInfoMain* GetTurboInfoWindow()
{
    if (g_turboInfoWindow == nullptr)
        Application->CreateForm(g_turboInfoWindow);
    return g_turboInfoWindow;
}

// The result has the top picture's width and both heights. Each bottom row is cut or zero-padded
// to that width. For example, a 228-wide top over a 200-wide bottom copies 800 bytes per bottom
// row and leaves 112 zero bytes. Returns false if either file failed to load, but the picture is
// built anyway from whatever was read.
bool LoadStackedPicture(const std::string& topFile, const std::string& bottomFile, TBitmap* picture)
{
    TBitmap top;
    TBitmap bottom;
    top.SetPixelFormat(pf32bit);
    bottom.SetPixelFormat(pf32bit);
    const bool topLoaded = LoadPngFile(topFile, &top, UnreadableFile::Report);
    const bool bottomLoaded = LoadPngFile(bottomFile, &bottom, UnreadableFile::Report);
    picture->SetPixelFormat(pf32bit);
    picture->SetSize(top.Width(), top.Height() + bottom.Height());
    // Row by row: the alpha channel must come along unchanged.
    const size_t topRow = static_cast<size_t>(top.Width()) * 4;
    const size_t bottomRow = static_cast<size_t>(std::min(top.Width(), bottom.Width())) * 4;
    const TBitmapRows rows = picture->Rows();
    const TBitmapRows topRows = top.Rows();
    const TBitmapRows bottomRows = bottom.Rows();
    for (int y = 0; y < top.Height(); ++y)
        std::memcpy(rows[y], topRows[y], topRow);
    for (int y = 0; y < bottom.Height(); ++y) {
        BYTE* row = rows[top.Height() + y];
        // Zeroing first makes the part of a narrower bottom row past its end fully transparent.
        std::memset(row, 0, topRow);
        std::memcpy(row, bottomRows[y], bottomRow);
    }
    return topLoaded && bottomLoaded;
}

TfrmTurboInfoMain::TfrmTurboInfoMain(TComponent* owner) : TForm(owner)
{
    SetBorderStyle(bsNone);
    SetScaled(false);
    SetCaption(kTurboInfoWindowCaption);
    SetBoundsRect(kDesignedBounds);
    SetClientSize(kDesignedBounds.right - kDesignedBounds.left, kDesignedBounds.bottom - kDesignedBounds.top);
    OnCreate = TNotifyEvent(this, &TfrmTurboInfoMain::FormCreate);
    OnShow = TNotifyEvent(this, &TfrmTurboInfoMain::FormShow);
    OnClose = TCloseEvent(this, &TfrmTurboInfoMain::FormClose);
    OnHide = TNotifyEvent(this, &TfrmTurboInfoMain::FormHide);
}

TfrmTurboInfoMain::~TfrmTurboInfoMain()
{
    // Clears the pointer only for the registered instance, so destroying any other instance leaves
    // the global alone.
    if (g_turboInfoWindow == this)
        g_turboInfoWindow = nullptr;
}

void TfrmTurboInfoMain::FormCreate(TObject*)
{
    const std::string folder = vessa::GetProgramFolder() + kTurboInfoBackgroundFolder;

    m_background = new TImage(this);
    m_background->SetParent(this);
    m_background->SetAutoSize(true);
    TBitmap stacked;
    LoadStackedPicture(folder + kTurboInfoBackgroundTop, folder + kTurboInfoBackgroundBottom, &stacked);
    m_background->Picture()->Assign(&stacked);

    // A press on the face drags the window (the maker's drag).
    m_maker.SetPerPixelAlpha(true);
    // Per-pixel-alpha layered windows need premultiplied colours, so this must happen before the
    // maker takes the image.
    qn::PremultiplyAlpha(m_background->Picture()->Bitmap());
    m_maker.Attach(m_background);

    m_closeButton.reset(new TTransFlash(Handle(), "close", ProgramMoviePath(kTurboInfoCloseMovieFile)));
    m_closeButton->SetPosition(kCloseButtonX, kCloseButtonY);
    m_closeButton->SetSize(kCloseButtonSize, kCloseButtonSize);
    // Stays hidden until ShowMovies reveals it with the window.
    m_closeButton->SetVisible(false);
    m_closeButton->SetCallback(&TfrmTurboInfoMain::OnCloseButtonCall);

    TBeTurbo::Create(Handle(), kAnimationX, kAnimationY, kAnimationWidth, kAnimationHeight);

    // The loaded picture sets the final client size, replacing the designed bounds.
    SetClientSize(m_background->Picture()->Bitmap()->Width(), m_background->Picture()->Bitmap()->Height());
}

// A static callback has no form pointer, so it reaches the window through the global and does
// nothing once it is gone.
void WINAPI TfrmTurboInfoMain::OnCloseButtonCall(DWORD_PTR, DWORD_PTR, const wchar_t*, DWORD_PTR)
{
    if (g_turboInfoWindow != nullptr)
        g_turboInfoWindow->Close();
}

void TfrmTurboInfoMain::FormShow(TObject*)
{
    // Hides the application's own window each time the monitor shows.
    ShowWindow(Application->Handle(), SW_HIDE);
    ShowMovies(true);
}

void TfrmTurboInfoMain::FormClose(TObject*, TCloseAction&)
{
    // Hides the movies before handing over to OnClosed.
    FormHide(this);
    OnClosed(this);
}

void TfrmTurboInfoMain::FormHide(TObject*)
{
    ShowMovies(false);
}

void TfrmTurboInfoMain::ShowMovies(bool show)
{
    // Once per change: the animation keeps its timer's state across one
    // hide and the show after it.
    if (show == m_moviesShown)
        return;
    m_moviesShown = show;
    if (TBeTurbo* turbo = TBeTurbo::Instance())
        turbo->SetVisible(show);
    if (m_closeButton)
        m_closeButton->SetVisible(show);
}

void TfrmTurboInfoMain::RaiseMovies()
{
    constexpr UINT kRaiseFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    if (TBeTurbo* turbo = TBeTurbo::Instance())
        SetWindowPos(turbo->Movie().Handle(), HWND_TOP, 0, 0, 0, 0, kRaiseFlags);
    if (m_closeButton)
        SetWindowPos(m_closeButton->Handle(), HWND_TOP, 0, 0, 0, 0, kRaiseFlags);
}

void TfrmTurboInfoMain::SetKavrinEnabled(WPARAM state)
{
    // Any nonzero state enables the animation.
    if (TBeTurbo* turbo = TBeTurbo::Instance())
        turbo->SetEnable(state != 0);
}

void TfrmTurboInfoMain::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_MOVE:
        // The movie windows are repositioned to follow the form.
        TTransFlash::FollowAll();
        break;
    case WM_WINDOWPOSCHANGED: {
        // The movies are windows of their own: they hide and show with the
        // window also when it is hidden without the form knowing (the
        // application's minimize) and shown again by its restore.
        const UINT flags = reinterpret_cast<const WINDOWPOS*>(message.LParam)->flags;
        if (flags & SWP_HIDEWINDOW)
            ShowMovies(false);
        // The movies were shown before the window itself: they are above it
        // already, but a display that stacks by showing order needs telling.
        if (flags & SWP_SHOWWINDOW) {
            ShowMovies(true);
            RaiseMovies();
        }
        break;
    }
    case kMsgQuit:
        // An unsigned quit message falls through to the default dispatch.
        if (HasSignature(message.WParam)) {
            Close();
            return;
        }
        break;
    case kMsgCoreUnlockToMonitor:
        SetKavrinEnabled(message.WParam);
        // Consumed here; the base form never sees it.
        return;
    default:
        break;
    }
    TForm::Dispatch(message);
}
