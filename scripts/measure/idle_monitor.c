/* The yardstick for the program at rest: a hidden window with a tray icon,
   and a small window at the lower-right corner of the work area that
   repaints four numbers once a second (drawn off screen, then copied), as a
   tray program with a monitor does and nothing else. It ends on WM_USER
   with the signature 0x55 in the low byte of wParam, as the program does. */

#include <windows.h>
#include <shellapi.h>

#include <stdio.h>

/* This is set as the icon's callback message, but HiddenProc has no case for it, so tray clicks go
   to DefWindowProcA. */
#define TRAY_CALLBACK (WM_USER + 200)
#define REFRESH_TIMER 1
#define FACE_WIDTH 121
#define FACE_HEIGHT 120

static NOTIFYICONDATAA g_icon;
static int g_tick;

static LRESULT CALLBACK HiddenProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    /* Only the low byte is compared, so a wParam of 0x155 quits as well. The icon is deleted
       first, while its window still exists. */
    if (message == WM_USER && (wParam & 0xFF) == 0x55) {
        Shell_NotifyIconA(NIM_DELETE, &g_icon);
        DestroyWindow(window);
        return 0;
    }
    /* Posting the quit makes GetMessageA return 0, which ends WinMain's loop. */
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

static void PaintFace(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    HDC memory = CreateCompatibleDC(dc);
    /* The bitmap is made compatible with the window's DC, not the memory DC, which starts with a
       one-pixel monochrome bitmap. */
    HBITMAP bitmap = CreateCompatibleBitmap(dc, FACE_WIDTH, FACE_HEIGHT);
    HGDIOBJ old = SelectObject(memory, bitmap);
    RECT area = {0, 0, FACE_WIDTH, FACE_HEIGHT};
    int i;
    FillRect(memory, &area, (HBRUSH)GetStockObject(BLACK_BRUSH));
    SetBkMode(memory, TRANSPARENT);
    SetTextColor(memory, RGB(40, 254, 216));
    for (i = 0; i < 4; ++i) {
        char text[16];
        /* Each number is 20 to 24 and moves on with each tick: at g_tick 3 they read 23.0, 24.1,
           20.2 and 21.3, at x 4, 33, 62 and 91. */
        int length = snprintf(text, sizeof text, "%d.%d", 20 + (g_tick + i) % 5, i);
        TextOutA(memory, 4 + i * 29, FACE_HEIGHT - 16, text, length);
    }
    BitBlt(dc, 0, 0, FACE_WIDTH, FACE_HEIGHT, memory, 0, 0, SRCCOPY);
    /* The bitmap goes back out of the memory DC before it is deleted, since a selected bitmap
       cannot be deleted. */
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EndPaint(window, &paint);
}

static LRESULT CALLBACK FaceProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        ++g_tick;
        /* FALSE and the WM_ERASEBKGND answer below leave the face unerased; the paint covers all
           of it from the memory bitmap. */
        InvalidateRect(window, NULL, FALSE);
        return 0;
    case WM_PAINT:
        PaintFace(window);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show)
{
    WNDCLASSA hiddenClass = {0};
    WNDCLASSA faceClass = {0};
    MSG message;
    HWND hidden;
    HWND face;
    RECT work;
    (void)previous;
    (void)commandLine;
    (void)show;
    hiddenClass.lpfnWndProc = HiddenProc;
    hiddenClass.hInstance = instance;
    hiddenClass.lpszClassName = "TIdleMonitor";
    RegisterClassA(&hiddenClass);
    faceClass.lpfnWndProc = FaceProc;
    faceClass.hInstance = instance;
    faceClass.lpszClassName = "TIdleMonitorFace";
    RegisterClassA(&faceClass);

    /* The window is zero-sized and never shown: it exists to own the tray icon and the face, and
       to take the quit message. */
    hidden = CreateWindowExA(0, "TIdleMonitor", "IdleMonitor", WS_POPUP, 0, 0, 0, 0, NULL, NULL, instance, NULL);
    if (hidden == NULL)
        return 1;
    g_icon.cbSize = sizeof g_icon;
    g_icon.hWnd = hidden;
    g_icon.uID = 1;
    g_icon.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    g_icon.uCallbackMessage = TRAY_CALLBACK;
    g_icon.hIcon = LoadIconA(NULL, (LPCSTR)IDI_APPLICATION);
    lstrcpynA(g_icon.szTip, "IdleMonitor", sizeof g_icon.szTip);
    Shell_NotifyIconA(NIM_ADD, &g_icon);

    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    /* The face is owned by the hidden window, so destroying that window destroys the face as well;
       the tool-window style keeps it off the taskbar. */
    face = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "TIdleMonitorFace", "IdleMonitorFace", WS_POPUP,
                           work.right - FACE_WIDTH, work.bottom - FACE_HEIGHT, FACE_WIDTH, FACE_HEIGHT, hidden, NULL,
                           instance, NULL);
    ShowWindow(face, SW_SHOWNOACTIVATE);
    SetTimer(face, REFRESH_TIMER, 1000, NULL);

    while (GetMessageA(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
