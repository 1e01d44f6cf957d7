#pragma once

#include <QString>
#include <QStringList>

// What the format conversion window computes without a widget: the ffmpeg
// argument list of its form, the proposed output name, and the facts it
// reads from ffmpeg's error output.
namespace FormatConversion {

struct Options
{
    QString input;
    QString output;
    QString videoCodec; // the box's text; empty or "auto" adds nothing
    QString audioCodec;
    bool videoSettings = false;
    int width = 1280;
    int height = 720;
    bool keepFrameRate = true;  // the box's first item, "Original"
    QString frameRate;          // "23.976 fps" or a typed "29.97"
    int videoBitrateKbps = 6400;
    double speed = 1.0;
    bool audioSettings = false;
    QString sampleRate; // "44100 Hz"
    QString channels;   // "Stereo" or "Mono"
    int audioBitrateKbps = 1024;
};

QStringList arguments(const Options &options);

// Whether the run leaves the subtitles out ("-sn"): at a speed other than 1
// ffmpeg can move a cue's start (-itsscale) but not scale its length, so
// they would fall beside the speech.
bool dropsSubtitles(const Options &options);

// How long the output runs for an input of that length: a changed speed
// changes it, and ffmpeg's progress counts the output's time.
int outputDurationMs(int inputMs, const Options &options);

// The audio tempo factors whose product is the speed, each within 0.5 and
// 2 as ffmpeg's atempo filter has long required, as "%f" texts.
QStringList tempoFactors(double speed);

// VIDEO_FOLDER/BASE + ending + "." + suffix; empty for an empty video path
// or suffix.
QString proposedOutput(const QString &videoPath, const QString &ending, const QString &suffix);

// The input's duration from a "Duration: hh:mm:ss.cc, start:" line; -1
// when the text holds none.
int durationMs(const QString &text);

struct Progress
{
    int timeMs = 0;
    QString fps;
    QString speed;
};
// A progress line "frame=… fps=… q=… size=… time=… bitrate=… speed=…".
bool progress(const QString &line, Progress *progress);

} // namespace FormatConversion
