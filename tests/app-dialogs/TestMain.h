#pragma once
// Several Qt Test classes in one program: each test file registers its class
// with BV_REGISTER_TEST and TestMain runs them all under one QApplication.
#include <QObject>
#include <functional>
#include <vector>

namespace bv::test {

std::vector<std::function<QObject*()>>& registeredTests();

struct Registrar {
    explicit Registrar(std::function<QObject*()> make) { registeredTests().push_back(std::move(make)); }
};

// Answers the next modal message box with `button` once it shows.
void answerNextMessageBox(int button);

}  // namespace bv::test

#define BV_REGISTER_TEST(Class) \
    static const bv::test::Registrar bvRegistrar##Class([]() -> QObject* { return new Class; })
