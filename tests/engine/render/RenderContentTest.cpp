/*
 * Checks how cameras and mesh shapes are written in scene files. One test loads a scene and reads
 * the resulting component fields, the other feeds in bad shape values and compares the error line
 * word for word.
 */
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RegisterRenderTypes.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

class RenderContent : public ::testing::Test {
protected:
    void SetUp() override { eng::RegisterRenderTypes(TypeRegistry::Default()); }
    TestWorld tw;
};

// Covers both spellings of a type, with and without its namespace, and both forms of a shape, by
// name and by number: 2 is Capsule, counting Box as 0.
TEST_F(RenderContent, ShapesAndCamerasAreAuthoredByTheirFields) {
    tw.LoadScene(R"({"objects": [
        {"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera", "FieldOfView": 45,
         "NearClipPlane": 0.1, "FarClipPlane": 300, "BackgroundColor": [0.1, 0.2, 0.3]}]},
        {"name": "Ball", "components": [{"type": "MeshRenderer", "Shape": "Sphere", "Color": [1, 0, 0]}]},
        {"name": "Post", "components": [{"type": "eng.MeshRenderer", "Shape": 2}]},
        {"name": "Crate", "components": [{"type": "MeshRenderer"}]}]})");
    const Camera& eye = tw.Get<Camera>("Eye");
    EXPECT_EQ(eye.FieldOfView, 45.0f);
    // Exact comparison: the JSON number must end up as the same float as the literal.
    EXPECT_EQ(eye.NearClipPlane, 0.1f);
    EXPECT_EQ(eye.FarClipPlane, 300.0f);
    EXPECT_EQ(eye.BackgroundColor, Color(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(tw.Get<MeshRenderer>("Ball").Shape, MeshShape::Sphere);
    EXPECT_EQ(tw.Get<MeshRenderer>("Ball").Color, Color::Red());
    EXPECT_EQ(tw.Get<MeshRenderer>("Post").Shape, MeshShape::Capsule);
    // Crate names no field at all, so these are the defaults.
    EXPECT_EQ(tw.Get<MeshRenderer>("Crate").Shape, MeshShape::Box);
    EXPECT_EQ(tw.Get<MeshRenderer>("Crate").Color, Color::White());

    JsonWriteContext write;
    EXPECT_EQ(WriteValue(MeshShape::Plane, write), "Plane") << "written by name";
}

TEST_F(RenderContent, AnUnknownShapeIsReportedAtLoad) {
    // An unknown name with its JSON quotes, the first number past each end of 0 to 3, and a value
    // of the wrong type. All four must give the same message.
    for (const char* shape : {R"("Cube")", "4", "-1", "true"}) {
        const std::string scene = std::string(R"({"objects": [{"name": "A", "components": [)") +
                                  R"({"type": "MeshRenderer", "Shape": )" + shape + "}]}]}";
        try {
            tw.LoadScene(scene);
            // Reached only if loading did not throw.
            ADD_FAILURE() << shape << " was taken";
        } catch (const ContentError& e) {
            // Guards the index below; one bad field gives exactly one line, which leads with file,
            // object, component and field.
            ASSERT_EQ(e.Lines().size(), 1u);
            EXPECT_EQ(e.Lines()[0],
                      "test.json: A#MeshRenderer: Shape: expected a shape: \"Box\", \"Sphere\", "
                      "\"Capsule\" or \"Plane\" (or 0 to 3)");
        }
    }
}

} // namespace
} // namespace eng::test
