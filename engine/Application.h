// The application object: the game derives from it and the native entry runs it once.
#pragma once

namespace engine {

enum TargetPlatform {
    kTargetWindows = 0,
    kTargetLinux = 1,
    kTargetMacOS = 2,
    kTargetAndroid = 3,
    kTargetIphone = 4,
    kTargetIpad = 5
};

class Application {
public:
    Application();
    virtual ~Application();
    static Application* sharedApplication();  // null before the first one is made

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    int run();  // calls the launch hook; 0 when it answered true
    void setAnimationInterval(double seconds);
    int getCurrentLanguage() const { return 0; }
    TargetPlatform getTargetPlatform() const;
};

namespace platform_seam {
// Tests only: the value the target-platform query answers; a negative value restores the default (Android).
void SetTargetPlatform(int value);
}  // namespace platform_seam

}  // namespace engine
