#pragma once

// Stands ready for telling the person about a newer version; it shows nothing yet.
class YMVersion {
public:
    static YMVersion& getInstance();
    void showAlterView() {}
    void alertViewClickedButtonAtIndex(int) {}

private:
    YMVersion() = default;
};
