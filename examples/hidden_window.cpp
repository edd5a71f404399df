// Gives a thread a hidden window, which the library removes when the thread ends.

#include <cstdio>

#include <qopelmgr/qopelmgr.h>

struct Listener : iQoPelmorRunnable {
  std::uint32_t Run(iQoPelmorThreadController* controller) override {
    try {
      HWND window = static_cast<iQoPelmorWindowThreadController*>(controller)->GetWindow();
      if (window == nullptr) {
        return 1;
      }
      // A message loop would go here.
      std::printf("The thread has the hidden window %p.\n", static_cast<void*>(window));
      return 0;
    } catch (KVLIBError_enum error) {
      return ToStatus(error);
    }
  }
};

int main() {
  Listener listener;
  iQoPelmorThreadController* controller = QoPelmorCreateWindowThreadController(&listener, 0);
  if (controller == nullptr) {
    return 1;
  }
  controller->Resume();
  const std::uint32_t result = controller->Join(/*waitForStart=*/true);
  controller->Release();
  return result == 0 ? 0 : 1;
}
