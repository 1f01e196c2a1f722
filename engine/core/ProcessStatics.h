#pragma once
// Static state that lives for the whole process (singleton slots, closing flags). Tests that model a
// fresh start of the program return every registered piece of it to its initial state.
namespace eng {

class ProcessStatics {
public:
    using ResetFn = void (*)();
    static void Register(ResetFn reset);
    static void ResetAll();
};

} // namespace eng
