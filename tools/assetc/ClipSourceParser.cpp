/*
 * Turns the text of one clip source file into shapes, clips and sounds appended to a SourceUnit.
 * FileParser goes through the text line by line; handleLine splits a line into tokens and hands
 * them to the reader for the open block. Readers copy out the positional words, move the tokens
 * into an Attributes, take what they know and let checkAllTaken refuse the rest. An open block or
 * child is the last element of its vector, and block_, hasChild_ and isInlineShape_ tell what the
 * next line may extend. Readers throw ValueError without a position; run adds file and line.
 */
#include "ClipSourceParser.hpp"

#include "LineTokenizer.hpp"
#include "SourceError.hpp"
#include "SvgPathParser.hpp"
#include "ValueParser.hpp"

#include <optional>

namespace assetc {

using platform::KeyframeDefinition;
using platform::PathDefinition;
using platform::PlacementDefinition;
using platform::TextDefinition;

namespace {

// Pixels of a text outline whose width is not given.
constexpr double DEFAULT_OUTLINE_WIDTH = 3;

// The key=value attributes and bare flags after a line's positional words.
// Every one must be taken by the line's reader; leftovers are faults.
class Attributes {
public:
    // Keeps the tokens from index first on; those before it are the keyword and the positional
    // words, which the caller reads itself. A repeated key throws here, but bare words skip that
    // test because their key is empty. A flag written twice is found later: takeFlag uses up one
    // of the two and checkAllTaken reports the other.
    Attributes(std::vector<Token> tokens, std::size_t first)
    {
        for (std::size_t i = first; i < tokens.size(); ++i) {
            for (const auto& earlier : tokens_) {
                if (!tokens[i].key.empty() && earlier.key == tokens[i].key) {
                    throw ValueError("attribute " + tokens[i].key + "= given twice");
                }
            }
            tokens_.push_back(std::move(tokens[i]));
        }
        // One mark per kept token, so used_[i] speaks of tokens_[i].
        used_.assign(tokens_.size(), false);
    }

    // Marks the token as used and returns its value; nullopt lets the caller keep a default or an
    // inherited value. Attributes take effect in the order of these calls, not in their order on
    // the line.
    std::optional<std::string> take(const std::string& key)
    {
        for (std::size_t i = 0; i < tokens_.size(); ++i) {
            if (!used_[i] && tokens_[i].key == key) {
                used_[i] = true;
                return tokens_[i].value;
            }
        }
        return std::nullopt;
    }
    bool takeFlag(const std::string& flag)
    {
        for (std::size_t i = 0; i < tokens_.size(); ++i) {
            // A quoted word is not a flag: "bold" in quotes stays untaken, and checkAllTaken then
            // reports it as unexpected.
            if (!used_[i] && tokens_[i].key.empty() && !tokens_[i].isQuoted && tokens_[i].value == flag) {
                used_[i] = true;
                return true;
            }
        }
        return false;
    }
    // Call this after a line's last take and takeFlag, since whatever has not been asked for by
    // then counts as a fault. Only the first leftover is named.
    void checkAllTaken(const std::string& what) const
    {
        for (std::size_t i = 0; i < tokens_.size(); ++i) {
            if (used_[i]) continue;
            const auto& t = tokens_[i];
            if (t.key.empty()) throw ValueError("unexpected '" + t.value + "' for " + what);
            throw ValueError("unknown attribute " + t.key + "= for " + what);
        }
    }

private:
    std::vector<Token> tokens_;
    std::vector<bool> used_;
};

// The state of one pass over one file. The unit is held by reference and filled as lines are read,
// so after a throw it holds what was read before the fault.
class FileParser {
public:
    FileParser(const std::string& file, SourceUnit& unit) : file_(file), unit_(unit) {}

    void run(std::string_view text)
    {
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            ++line_;
            try {
                handleLine(text.substr(start, end - start));
            } catch (const ValueError& e) {
                throw SourceError(file_, line_, e.what());
            }
            start = end + 1;
        }
        // Reported at the line that opened the block, because the end of the text does not show
        // which block was left open.
        if (block_ != Block::NONE) {
            throw SourceError(file_, blockLine_, blockName() + " is not closed by 'end'");
        }
    }

private:
    // Blocks do not nest. Inside a clip, "shape" and "clip" lines declare children, and a single
    // 'end' closes the clip along with its last child.
    enum class Block { NONE, SHAPE, CLIP };

    // Needs an open block. back() is the open item because a shape block adds no further shape and
    // a clip block no further clip; the inline shapes of a clip go to unit_.shapes, which the clip
    // branch does not read.
    std::string blockName() const
    {
        return block_ == Block::SHAPE ? "shape " + unit_.shapes.back().definition.id
                                      : "clip " + unit_.clips.back().definition.linkageName;
    }

    void handleLine(std::string_view text)
    {
        auto tokens = LineTokenizer::split(text);
        if (tokens.empty()) return;
        if (!tokens[0].key.empty() || tokens[0].isQuoted) {
            throw ValueError("a line must start with a keyword");
        }
        // A copy, because the tokens are moved away below while the readers still use the keyword,
        // as child does in its messages.
        const std::string keyword = tokens[0].value;
        // Handled before the switch, so 'end' works the same in both kinds of block; with none
        // open, closeBlock throws.
        if (keyword == "end") {
            if (tokens.size() > 1) throw ValueError("unexpected words after 'end'");
            closeBlock();
            return;
        }
        switch (block_) {
        case Block::NONE:
            topLevel(keyword, std::move(tokens));
            break;
        case Block::SHAPE:
            inShape(keyword, std::move(tokens));
            break;
        case Block::CLIP:
            inClip(keyword, std::move(tokens));
            break;
        }
    }

    // The positional words after the keyword: exactly count of them, then attributes.
    static std::vector<std::string> positionals(const std::vector<Token>& tokens, std::size_t count,
                                                const std::string& usage)
    {
        // Catches only too few words, or a key=value among them. Extra words are left to the
        // caller, which either checks tokens.size() or passes the rest to Attributes. The words
        // are copies and so outlive the move of the tokens.
        std::vector<std::string> out;
        for (std::size_t i = 1; i <= count; ++i) {
            if (i >= tokens.size() || !tokens[i].key.empty()) throw ValueError("usage: " + usage);
            out.push_back(tokens[i].value);
        }
        return out;
    }

    void topLevel(const std::string& keyword, std::vector<Token> tokens)
    {
        if (keyword == "sound") {
            auto words = positionals(tokens, 2, "sound NAME FILE.wav");
            // Sounds take no attributes, so a fourth token of any kind is a fault.
            if (tokens.size() > 3) throw ValueError("usage: sound NAME FILE.wav");
            if (words[1].size() < 4 || words[1].substr(words[1].size() - 4) != ".wav") {
                throw ValueError("sound file " + words[1] + " is not a .wav");
            }
            unit_.sounds.push_back({{words[0], words[1]}, {file_, line_}});
        } else if (keyword == "shape") {
            auto words = positionals(tokens, 1, "shape ID");
            if (tokens.size() > 2) throw ValueError("usage: shape ID (paths follow on their own lines)");
            // The slash is kept for the ids that child makes for inline shapes, such as
            // "Hero/body@1", so the two kinds of id cannot clash.
            if (words[0].find('/') != std::string::npos) throw ValueError("a shape id may not contain '/'");
            SourceShape shape;
            shape.definition.id = words[0];
            shape.location = {file_, line_};
            unit_.shapes.push_back(std::move(shape));
            open(Block::SHAPE);
        } else if (keyword == "clip") {
            auto words = positionals(tokens, 1, "clip NAME frames=N");
            // Index 2 skips the keyword and the name. The name must be copied out first, as this
            // call moves the tokens away.
            Attributes attributes(std::move(tokens), 2);
            SourceClip clip;
            clip.definition.linkageName = words[0];
            // The frame count has to be settled on the opening line, because label and child lines
            // check their frames against it as they are read.
            if (auto frames = attributes.take("frames")) {
                clip.definition.frameCount = ValueParser::frame(*frames, "frames");
            }
            attributes.checkAllTaken("clip");
            clip.location = {file_, line_};
            unit_.clips.push_back(std::move(clip));
            open(Block::CLIP);
        } else if (keyword == "bitmap") {
            throw ValueError("bitmaps are not supported yet");
        } else {
            throw ValueError("unknown keyword '" + keyword + "' (expected clip, shape or sound)");
        }
    }

    // Call this after the new item is pushed: from here on, lines reach it through back(). The
    // line is kept for the unclosed-block fault.
    void open(Block block)
    {
        block_ = block;
        blockLine_ = line_;
    }

    void closeBlock()
    {
        switch (block_) {
        case Block::NONE:
            throw ValueError("'end' without an open shape or clip");
        case Block::SHAPE:
            // Paths come on later lines, so an empty shape can only be noticed at its 'end'.
            if (unit_.shapes.back().definition.paths.empty()) throw ValueError("shape has no paths");
            break;
        case Block::CLIP:
            // No further child line follows to end the last child, so 'end' has to check it.
            finishChild();
            break;
        }
        block_ = Block::NONE;
    }

    // Serves both shape blocks and inline shape children. The path data must be parsed before the
    // tokens are moved into Attributes.
    static PathDefinition path(std::vector<Token> tokens)
    {
        if (tokens.size() < 2 || !tokens[1].key.empty())
            throw ValueError("usage: path \"SVG PATH DATA\" fill=... stroke=...");
        PathDefinition path;
        path.commands = SvgPathParser::parse(tokens[1].value);
        Attributes attributes(std::move(tokens), 2);
        if (auto fill = attributes.take("fill")) path.fill = ValueParser::paint(*fill);
        if (auto stroke = attributes.take("stroke")) {
            path.stroke = ValueParser::paint(*stroke);
            // A stroke is 1 wide unless width= says otherwise: stroke= with width=4 gives 4,
            // because width= is read afterwards.
            path.strokeWidth = 1;
        }
        if (auto width = attributes.take("width")) {
            if (path.stroke.kind == platform::Paint::Kind::NONE) throw ValueError("width= without stroke=");
            path.strokeWidth = ValueParser::number(*width, "width");
            if (path.strokeWidth <= 0) throw ValueError("stroke width must be positive");
        }
        path.isEvenOdd = attributes.takeFlag("evenodd");
        attributes.checkAllTaken("path");
        // Looks at the resulting paints rather than at which attributes were present, and so has
        // to follow both reads.
        if (path.fill.kind == platform::Paint::Kind::NONE && path.stroke.kind == platform::Paint::Kind::NONE) {
            throw ValueError("path draws nothing: give it fill= or stroke=");
        }
        return path;
    }

    void inShape(const std::string& keyword, std::vector<Token> tokens)
    {
        if (keyword != "path") throw ValueError("unknown keyword '" + keyword + "' in a shape (expected path or end)");
        unit_.shapes.back().definition.paths.push_back(path(std::move(tokens)));
    }

    // The reference stays good while the clip is open: no other clip is added until then, and
    // adding inline shapes grows a different vector.
    SourceClip& clip() { return unit_.clips.back(); }

    void inClip(const std::string& keyword, std::vector<Token> tokens)
    {
        if (keyword == "label") {
            label(tokens);
        } else if (keyword == "shape" || keyword == "text" || keyword == "clip") {
            child(keyword, std::move(tokens));
        } else if (keyword == "key") {
            key(std::move(tokens));
        } else if (keyword == "path") {
            // Text and clip children, and shape children with use=, leave isInlineShape_ false, so
            // a path line after them is refused.
            if (!hasChild_ || !isInlineShape_) {
                throw ValueError("path outside a shape: paths belong to a shape block or a shape child without use=");
            }
            unit_.shapes[inlineShapeIndex_].definition.paths.push_back(path(std::move(tokens)));
        } else if (keyword == "bitmap") {
            throw ValueError("bitmaps are not supported yet");
        } else {
            throw ValueError("unknown keyword '" + keyword +
                             "' in a clip (expected label, shape, text, clip, key, path or end)");
        }
    }

    void label(const std::vector<Token>& tokens)
    {
        auto words = positionals(tokens, 2, "label NAME FRAME");
        if (tokens.size() > 3) throw ValueError("usage: label NAME FRAME");
        auto& definition = clip().definition;
        const int frame = ValueParser::frame(words[1], "label frame");
        if (frame > definition.frameCount) {
            throw ValueError("label " + words[0] + " at frame " + std::to_string(frame) + " past the clip's " +
                             std::to_string(definition.frameCount) + " frames");
        }
        // Neither a name nor a frame may repeat within a clip, so the ordered insert below has no
        // ties to settle.
        for (const auto& other : definition.labels) {
            if (other.name == words[0]) throw ValueError("label " + words[0] + " given twice");
            if (other.frame == frame)
                throw ValueError("frame " + std::to_string(frame) + " already has label " + other.name);
        }
        // Keeps labels sorted by frame whatever their order in the source: with labels at 1 and
        // 10, a new one at 5 stops at 10 and goes in before it.
        auto at = definition.labels.begin();
        while (at != definition.labels.end() && at->frame < frame)
            ++at;
        definition.labels.insert(at, {words[0], frame});
    }

    // Reads transform attributes on top of the previous keyframe's values.
    static void transform(Attributes& attributes, KeyframeDefinition& key, bool isClip)
    {
        // Leaves the field alone when the attribute is absent, which is how a key inherits the
        // values it does not name.
        auto set = [&](const char* name, double& field) {
            if (auto v = attributes.take(name)) field = ValueParser::number(*v, name);
        };
        set("x", key.x);
        set("y", key.y);
        // Read before scaleX and scaleY so that these win wherever they stand on the line: scale=2
        // scaleY=3 gives scaleX 2 and scaleY 3.
        if (auto v = attributes.take("scale")) key.scaleX = key.scaleY = ValueParser::number(*v, "scale");
        set("scaleX", key.scaleX);
        set("scaleY", key.scaleY);
        set("rotation", key.rotation);
        set("alpha", key.alpha);
        if (key.alpha < 0 || key.alpha > 1) throw ValueError("alpha outside 0..1");
        // mul and add each replace their four channels together, in the order red, green, blue,
        // alpha. Without them the colour values already in the key stay.
        if (auto v = attributes.take("mul")) {
            auto m = ValueParser::numbers(*v, 4, "mul");
            key.color.redMultiplier = m[0];
            key.color.greenMultiplier = m[1];
            key.color.blueMultiplier = m[2];
            key.color.alphaMultiplier = m[3];
        }
        if (auto v = attributes.take("add")) {
            auto a = ValueParser::numbers(*v, 4, "add");
            for (double offset : a) {
                if (offset < -255 || offset > 255) throw ValueError("add offsets lie in -255..255");
            }
            key.color.redOffset = a[0];
            key.color.greenOffset = a[1];
            key.color.blueOffset = a[2];
            key.color.alphaOffset = a[3];
        }
        // Neither the tween nor the frame to show carries over to later keys.
        key.isTween = attributes.takeFlag("tween");
        key.childFrame.reset();
        if (auto v = attributes.take("show")) {
            if (!isClip) throw ValueError("show= is only for clip instances");
            key.childFrame = ValueParser::frame(*v, "show");
        }
    }

    // Runs for the child line only. Key lines go through transform alone, so text= or size= on a
    // key line is reported as an unknown attribute.
    static void text(Attributes& attributes, TextDefinition& t)
    {
        if (auto v = attributes.take("text")) t.text = *v;
        if (auto v = attributes.take("font")) t.font = *v;
        if (auto v = attributes.take("size")) {
            t.size = ValueParser::number(*v, "size");
            if (t.size <= 0) throw ValueError("text size must be positive");
        }
        if (auto v = attributes.take("color")) t.color = ValueParser::color(*v);
        if (auto v = attributes.take("align")) {
            if (*v == "left")
                t.align = TextDefinition::Align::LEFT;
            else if (*v == "center")
                t.align = TextDefinition::Align::CENTER;
            else if (*v == "right")
                t.align = TextDefinition::Align::RIGHT;
            else
                throw ValueError("align is left, center or right, got '" + *v + "'");
        }
        if (auto v = attributes.take("bounds")) {
            auto b = ValueParser::numbers(*v, 4, "bounds");
            if (b[2] < 0 || b[3] < 0) throw ValueError("bounds width and height must not be negative");
            t.bounds = {b[0], b[1], b[2], b[3]};
        }
        if (auto v = attributes.take("leading")) t.leading = ValueParser::number(*v, "leading");
        t.isBold = attributes.takeFlag("bold");
        t.isMultiline = attributes.takeFlag("multiline");
        t.isWordWrap = attributes.takeFlag("wrap");
        t.isInput = attributes.takeFlag("input");
        t.isPassword = attributes.takeFlag("password");
        if (auto v = attributes.take("outline")) {
            t.outlineColor = ValueParser::color(*v);
            t.outlineWidth = DEFAULT_OUTLINE_WIDTH;
        }
        if (auto v = attributes.take("outlineWidth")) {
            // A width of 0 means no outline, so outline= has to be read first. outline= alone
            // gives 3; with outlineWidth=5 the result is 5.
            if (t.outlineWidth == 0) throw ValueError("outlineWidth= without outline=");
            t.outlineWidth = ValueParser::number(*v, "outlineWidth");
            if (t.outlineWidth <= 0) throw ValueError("outlineWidth must be positive");
        }
    }

    // The blend mode belongs to the child as a whole: a key line does not take it, and leaving it
    // out means normal.
    static platform::BlendMode blend(Attributes& attributes)
    {
        auto v = attributes.take("blend");
        if (!v || *v == "normal") return platform::BlendMode::NORMAL;
        if (*v == "add") return platform::BlendMode::ADD;
        throw ValueError("blend is normal or add, got '" + *v + "'");
    }

    void child(const std::string& keyword, std::vector<Token> tokens)
    {
        // Must come first: it checks the previous child through childLine_, inlineShapeIndex_ and
        // the flags, which are overwritten below.
        finishChild();
        auto& source = clip();
        PlacementDefinition placement;
        // The first child gets depth 0, the next 1 and so on, so depth follows the order of the
        // child lines.
        placement.depth = static_cast<int>(source.definition.placements.size());
        std::size_t first = 1;
        // The name is optional, but a bare word in this place is read as the name even if it
        // spells a flag: "text bold" declares a child named bold. An unnamed child's flags must
        // therefore come after a key=value attribute.
        if (tokens.size() > 1 && tokens[1].key.empty()) {
            placement.name = tokens[1].value;
            first = 2;
        }
        Attributes attributes(std::move(tokens), first);
        // Without span= the child lives for the whole clip.
        placement.firstFrame = 1;
        placement.lastFrame = source.definition.frameCount;
        if (auto span = attributes.take("span")) {
            auto [a, b] = ValueParser::span(*span);
            if (b > source.definition.frameCount) {
                throw ValueError("span " + *span + " outside the clip's " +
                                 std::to_string(source.definition.frameCount) + " frames");
            }
            placement.firstFrame = a;
            placement.lastFrame = b;
        }
        isInlineShape_ = false;
        if (keyword == "shape") {
            placement.kind = PlacementDefinition::Kind::SHAPE;
            if (auto use = attributes.take("use")) {
                placement.ref = *use;
            } else {
                isInlineShape_ = true;
                SourceShape shape;
                // Built after span= is read, because the first frame tells apart namesakes that
                // live in separate spans. In clip Hero, an unnamed child at depth 2 that starts on
                // frame 5 gets the id "Hero/#2@5".
                shape.definition.id =
                    source.definition.linkageName + "/" +
                    (placement.name.empty() ? "#" + std::to_string(placement.depth) : placement.name) + "@" +
                    std::to_string(placement.firstFrame);
                shape.location = {file_, line_};
                placement.ref = shape.definition.id;
                // Taken before the push, so it is the index the new shape will have.
                inlineShapeIndex_ = unit_.shapes.size();
                unit_.shapes.push_back(std::move(shape));
            }
        } else if (keyword == "clip") {
            placement.kind = PlacementDefinition::Kind::CLIP;
            auto use = attributes.take("use");
            if (!use) throw ValueError("a clip child needs use=LINKAGE_NAME");
            placement.ref = *use;
        } else {
            placement.kind = PlacementDefinition::Kind::TEXT;
            text(attributes, placement.text);
        }
        placement.blendMode = blend(attributes);
        // The child line itself supplies the first keyframe, at the first frame of the span. A
        // stored placement thus has at least one keyframe, which key relies on for front() and
        // back().
        KeyframeDefinition key;
        key.frame = placement.firstFrame;
        transform(attributes, key, placement.kind == PlacementDefinition::Kind::CLIP);
        attributes.checkAllTaken(keyword + " child");
        placement.keyframes.push_back(key);

        // Two live children of one name would make lookups by name ambiguous.
        if (!placement.name.empty()) {
            for (std::size_t i = 0; i < source.definition.placements.size(); ++i) {
                const auto& other = source.definition.placements[i];
                // Spans include both ends: 1-10 and 10-20 share frame 10 and clash, while 1-9 and
                // 10-20 do not.
                if (other.name == placement.name && other.firstFrame <= placement.lastFrame &&
                    placement.firstFrame <= other.lastFrame) {
                    throw ValueError("child " + placement.name + " overlaps its namesake from line " +
                                     std::to_string(source.childLines[i]) + " (frames " +
                                     std::to_string(other.firstFrame) + "-" + std::to_string(other.lastFrame) + ")");
                }
            }
        }
        // placements, childLines and keyLines share one index, and the lines in a keyLines entry
        // match that child's keyframes one to one. LibraryCompiler finds the line of a fault this
        // way, so they must grow together.
        source.definition.placements.push_back(std::move(placement));
        source.childLines.push_back(line_);
        source.keyLines.push_back({line_});
        hasChild_ = true;
        isFirstKeyTaken_ = false;
        childLine_ = line_;
    }

    void key(std::vector<Token> tokens)
    {
        if (!hasChild_) throw ValueError("key before any child");
        auto words = positionals(tokens, 1, "key FRAME x=... y=...");
        auto& source = clip();
        auto& placement = source.definition.placements.back();
        const int frame = ValueParser::frame(words[0], "keyframe");
        if (frame < placement.firstFrame || frame > placement.lastFrame) {
            throw ValueError("keyframe " + std::to_string(frame) + " outside the child's span " +
                             std::to_string(placement.firstFrame) + "-" + std::to_string(placement.lastFrame));
        }
        // Index 2 skips the keyword and the frame number, which was copied out above.
        Attributes attributes(std::move(tokens), 2);
        const bool isClip = placement.kind == PlacementDefinition::Kind::CLIP;
        // One key line may restate the span's first frame; the child line then
        // only declares the child.
        if (frame == placement.firstFrame && placement.keyframes.size() == 1 && !isFirstKeyTaken_) {
            // Changes the existing keyframe, so x= from the child line stays when this line gives
            // only y=. The tween flag and show= do not stay and must be repeated here.
            transform(attributes, placement.keyframes.front(), isClip);
            attributes.checkAllTaken("key");
            // Faults in the first keyframe now point to the key line instead of the child line.
            source.keyLines.back().front() = line_;
            isFirstKeyTaken_ = true;
            return;
        }
        // Keyframes must strictly increase: after keys at 5 and 12, another at 5, 8 or 12 is
        // refused.
        if (frame <= placement.keyframes.back().frame) {
            throw ValueError("keyframe " + std::to_string(frame) + " is not after the previous keyframe (" +
                             std::to_string(placement.keyframes.back().frame) + ")");
        }
        // Starts as a copy of the last keyframe, so values not named on this line carry over. It
        // joins the placement only once its attributes have passed.
        KeyframeDefinition key = placement.keyframes.back();
        key.frame = frame;
        transform(attributes, key, isClip);
        attributes.checkAllTaken("key");
        placement.keyframes.push_back(key);
        source.keyLines.back().push_back(line_);
        isFirstKeyTaken_ = true;
    }

    // Checks the child just ended, before the next one or the clip's end.
    void finishChild()
    {
        // Uses childLine_ because missing paths come to light only on a later line, at the next
        // child or at 'end'.
        if (hasChild_ && isInlineShape_ && unit_.shapes[inlineShapeIndex_].definition.paths.empty()) {
            throw SourceError(file_, childLine_, "shape child has neither use= nor paths");
        }
        // From here on, key and path lines are refused until another child is declared.
        hasChild_ = false;
        isInlineShape_ = false;
    }

    std::string file_;
    SourceUnit& unit_;
    // Counts from 1, as run raises it before handling a line.
    int line_ = 0;
    Block block_ = Block::NONE;
    int blockLine_ = 0;
    bool hasChild_ = false;        // the open clip has a child that key/path lines attach to
    bool isInlineShape_ = false;   // that child is a shape drawn by its own path lines
    bool isFirstKeyTaken_ = false; // a key line already restated the child's first frame
    // An index rather than a pointer, since unit_.shapes may move its elements as it grows. It has
    // meaning only while isInlineShape_ is true.
    std::size_t inlineShapeIndex_ = 0;
    int childLine_ = 0;
};

} // namespace

// A new FileParser for each call keeps block and child state from passing between files. The unit
// is added to, not cleared, so several files can share it.
void ClipSourceParser::parse(const std::string& file, std::string_view text, SourceUnit& into)
{
    FileParser(file, into).run(text);
}

} // namespace assetc
