// The window system's part on a bare X display, where the steward runs without a desktop. Run as `xTray SECONDS` it
// is the system tray: it takes the screen's tray selection, docks every icon that asks into its own window at the
// display's bottom right corner, writes "docked <window id>" for each, and runs until it is ended or its time is up.
// Run as `xTray close WINDOW` it asks that window to close, as a window manager's close button does.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <sys/select.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

constexpr int theIconSize = 24;
constexpr long theRequestDock = 0;

int askToClose(Display* display, Window window) {
  Atom const protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = window;
  close.xclient.message_type = protocols;
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  close.xclient.data.l[1] = CurrentTime;
  Status const sent = XSendEvent(display, window, False, NoEventMask, &close);
  XSync(display, False);
  XCloseDisplay(display);
  return sent != 0 ? 0 : 4;
}

}  // namespace

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "xTray: no X display\n");
    return 2;
  }
  if (argc == 3 && std::string(argv[1]) == "close") {
    return askToClose(display, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)));
  }
  long const seconds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 120;
  int const screen = DefaultScreen(display);
  Window const root = RootWindow(display, screen);
  int const width = theIconSize * 4;
  Window const tray = XCreateSimpleWindow(display, root, DisplayWidth(display, screen) - width,
                                          DisplayHeight(display, screen) - theIconSize, width, theIconSize, 0,
                                          BlackPixel(display, screen), WhitePixel(display, screen));
  XStoreName(display, tray, "xTray");
  XSelectInput(display, tray, SubstructureNotifyMask | StructureNotifyMask);
  XMapRaised(display, tray);

  Atom const selection = XInternAtom(display, ("_NET_SYSTEM_TRAY_S" + std::to_string(screen)).c_str(), False);
  Atom const opcode = XInternAtom(display, "_NET_SYSTEM_TRAY_OPCODE", False);
  Atom const manager = XInternAtom(display, "MANAGER", False);
  Atom const orientation = XInternAtom(display, "_NET_SYSTEM_TRAY_ORIENTATION", False);
  long const horizontal = 0;
  XChangeProperty(display, tray, orientation, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char const*>(&horizontal), 1);
  XSetSelectionOwner(display, selection, tray, CurrentTime);
  if (XGetSelectionOwner(display, selection) != tray) {
    std::fprintf(stderr, "xTray: another tray owns the selection\n");
    return 3;
  }
  // The announcement clients watch for when they start before their tray.
  XEvent announce{};
  announce.xclient.type = ClientMessage;
  announce.xclient.window = root;
  announce.xclient.message_type = manager;
  announce.xclient.format = 32;
  announce.xclient.data.l[0] = CurrentTime;
  announce.xclient.data.l[1] = static_cast<long>(selection);
  announce.xclient.data.l[2] = static_cast<long>(tray);
  XSendEvent(display, root, False, StructureNotifyMask, &announce);
  XFlush(display);
  std::printf("tray %lu\n", static_cast<unsigned long>(tray));
  std::fflush(stdout);

  int docked = 0;
  int const connection = ConnectionNumber(display);
  std::time_t const end = std::time(nullptr) + seconds;
  while (std::time(nullptr) < end) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != ClientMessage || event.xclient.message_type != opcode ||
          event.xclient.data.l[1] != theRequestDock) {
        continue;
      }
      Window const icon = static_cast<Window>(event.xclient.data.l[2]);
      XReparentWindow(display, icon, tray, theIconSize * (docked % 4), 0);
      XResizeWindow(display, icon, theIconSize, theIconSize);
      XMapRaised(display, icon);
      XFlush(display);
      ++docked;
      std::printf("docked %lu\n", static_cast<unsigned long>(icon));
      std::fflush(stdout);
    }
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(connection, &readable);
    timeval wait{0, 200000};
    if (::select(connection + 1, &readable, nullptr, nullptr, &wait) < 0) break;
  }
  XCloseDisplay(display);
  return 0;
}
