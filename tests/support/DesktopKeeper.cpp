// Holds a test prefix's desktop open while a test run keeps the prefix.
// Wine closes a desktop a second after its last user leaves; the next
// program to need it then starts the desktop process anew and hands it its
// own standard error, which the test runner reads to its end: the test
// would count as running until that desktop closed again. Started with its
// output going nowhere, this program asks for the desktop once, says so on
// its standard output and stays until its wineserver ends it.

#include <windows.h>

#include <cstdio>

int main()
{
    if (GetDesktopWindow() == nullptr)
        return 1;
    std::puts("desktop");
    std::fflush(stdout);
    Sleep(INFINITE);
    return 0;
}
