/*
 * Writes the notes of a chart's annotated animals onto a picture that grows as the text moves
 * down. WriteScreenNotes picks the animals and their notes, while NotesWriter keeps the current
 * line position and does the drawing. Room is asked for before text is drawn, and a refusal ends
 * the writing early.
 */
#include "app/reports/screen_notes.h"

#include "app/reports/growing_picture.h"
#include "model/dog.h"
#include "reports/chart_annotations.h"

#include <QPainter>

namespace {

class NotesWriter {
public:
    NotesWriter(GrowingPicture& picture, const PedigreeChart& chart, const ChartFaces& faces, int left, int top)
        : picture_(picture), chart_(chart), faces_(faces), left_(left), y_(top),
          lineHeight_(QtTextMeasurer(faces, &picture.Image()).TextHeight(chart.font))
    {
    }

    void Skip() { y_ += lineHeight_; }

    void Write(const std::string& text)
    {
        ChartDrawing line;
        line.Add(ChartText{left_, y_, text, chart_.font, std::nullopt});
        // The painter lives for one line only, so none is active on the image when GrowTo is next
        // called.
        QPainter painter(&picture_.Image());
        PaintChartDrawing(painter, line, faces_);
        y_ += lineHeight_;
    }

    // Room for a row of the chart below the current line, with a margin.
    bool MakeRoom() { return picture_.GrowTo(y_ + chart_.rowHeight + 5); }

    int Bottom() const { return y_; }

private:
    GrowingPicture& picture_;
    const PedigreeChart& chart_;
    const ChartFaces& faces_;
    int left_;
    int y_;
    int lineHeight_;
};

} // namespace

ScreenNotes WriteScreenNotes(GrowingPicture& picture, Breed_File& file, const PedigreeChart& chart,
                             const ChartFaces& faces, int left, int top)
{
    NotesWriter writer(picture, chart, faces, left, top);
    TDog animal(file);
    for (const AnnotatedAnimal& annotated : GroupAnnotations(chart.annotations)) {
        // Animals that cannot be recalled, or have no notes, are passed over before Skip, so they
        // leave no blank space.
        if (!animal.RecallData(annotated.permID))
            continue;
        const std::vector<std::string> notes = AnimalNotes(animal);
        if (notes.empty())
            continue;
        writer.Skip();
        // When the picture cannot grow, the heading is not written, and the position returned
        // already includes the blank line.
        if (!writer.MakeRoom())
            return {writer.Bottom(), false};
        writer.Write(AnnotationHeading(annotated, animal.GetNameAndTitle()));
        for (const std::string& note : notes) {
            writer.Write(std::string(10, ' ') + note);
            // Checked after each note, so the room for the following line is secured before it is
            // drawn.
            if (!writer.MakeRoom())
                return {writer.Bottom(), false};
        }
    }
    return {writer.Bottom(), true};
}
