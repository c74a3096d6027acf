/* Proves the library cache: SDL2 draws a rectangle, SDL2_image decodes a
 * PNG and writes one, SDL2_ttf with our FreeType draws a line of text, SDL2_mixer opens,
 * and SQLite runs. Each check prints "smoke: NAME ok|FAIL"
 * from pixels read back; the last line is "smoke: done N failed". */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>
#include <emscripten.h>
#include <sqlite3.h>
#include <stdio.h>
#include <string.h>

enum { W = 320, H = 200 };

static SDL_Renderer* renderer;
static int failed;

static void check(const char* name, int ok) {
    printf("smoke: %s %s\n", name, ok ? "ok" : "FAIL");
    if (!ok) {
        failed++;
    }
}

static Uint32 pixelAt(int x, int y) {
    Uint32 pixel = 0;
    SDL_Rect r = {x, y, 1, 1};
    SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    return pixel & 0xFFFFFFu;
}

/* Counts the pixels of a region that differ from the background. */
static int inkIn(int x0, int y0, int w, int h, Uint32 background) {
    int ink = 0;
    for (int y = y0; y < y0 + h; y += 2) {
        for (int x = x0; x < x0 + w; x += 2) {
            ink += pixelAt(x, y) != background;
        }
    }
    return ink;
}

/* The frame written as PNG and read back: the rectangle's red survives. */
static int savesPng(void) {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot == NULL) {
        return 0;
    }
    SDL_RenderReadPixels(renderer, NULL, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
    int ok = IMG_SavePNG(shot, "/tmp/smoke-shot.png") == 0;
    SDL_FreeSurface(shot);
    SDL_Surface* back = ok ? IMG_Load("/tmp/smoke-shot.png") : NULL;
    if (back == NULL) {
        return 0;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(back);
    ok = argb != NULL && (((Uint32*)argb->pixels)[30 * (argb->pitch / 4) + 30] & 0xFFFFFFu) == 0xFF0000u;
    SDL_FreeSurface(argb);
    return ok;
}

static void frame(void* arg) {
    (void)arg;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);

    SDL_Rect rect = {10, 10, 60, 40};
    SDL_SetRenderDrawColor(renderer, 255, 0, 0, 255);
    SDL_RenderFillRect(renderer, &rect);

    SDL_Texture* picture = IMG_LoadTexture(renderer, "/smoke/picture.png");
    if (picture != NULL) {
        SDL_Rect at = {100, 10, 32, 32};
        SDL_RenderCopy(renderer, picture, NULL, &at);
    }

    TTF_Font* font = TTF_OpenFont("/smoke/font.ttf", 24);
    TTF_Font* cjk = TTF_OpenFont("/smoke/cjk.otf", 24);
    SDL_Color white = {255, 255, 255, 255};
    SDL_Texture* text = NULL;
    SDL_Texture* textCjk = NULL;
    if (font != NULL && cjk != NULL) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, "Bridgeline 123", white);
        SDL_Surface* k = TTF_RenderUTF8_Blended(cjk, "\xEB\x8B\xA4\xEB\xA6\xAC", white); /* Korean */
        text = SDL_CreateTextureFromSurface(renderer, s);
        textCjk = SDL_CreateTextureFromSurface(renderer, k);
        SDL_Rect at = {10, 80, s->w, s->h};
        SDL_Rect atK = {10, 130, k->w, k->h};
        SDL_RenderCopy(renderer, text, NULL, &at);
        SDL_RenderCopy(renderer, textCjk, NULL, &atK);
        SDL_FreeSurface(s);
        SDL_FreeSurface(k);
    }

    check("rectangle", pixelAt(30, 30) == 0xFF0000u && pixelAt(80, 30) == 0u);
    /* The picture is green on its left half, blue on its right. */
    check("png", picture != NULL && pixelAt(104, 26) == 0x00FF00u && pixelAt(128, 26) == 0x0000FFu);
    check("text", text != NULL && inkIn(10, 80, 200, 30, 0) > 40);
    check("cjk-text", textCjk != NULL && inkIn(10, 130, 80, 30, 0) > 20);
    check("png-save", savesPng());
    SDL_RenderPresent(renderer);

    sqlite3* db = NULL;
    char* error = NULL;
    int okDb =
        sqlite3_open(":memory:", &db) == SQLITE_OK &&
        sqlite3_exec(db, "CREATE TABLE t(x); INSERT INTO t VALUES(1);", NULL, NULL, &error) == SQLITE_OK;
    sqlite3_free(error);
    sqlite3_close(db);
    check("sqlite", okDb);

    printf("smoke: done %d failed\n", failed);
    emscripten_cancel_main_loop();
    if (text != NULL)
        SDL_DestroyTexture(text);
    if (textCjk != NULL)
        SDL_DestroyTexture(textCjk);
    if (picture != NULL)
        SDL_DestroyTexture(picture);
    if (font != NULL)
        TTF_CloseFont(font);
    if (cjk != NULL)
        TTF_CloseFont(cjk);
    EM_ASM(
        {
            if (Module.onSmokeDone)
                Module.onSmokeDone($0);
        },
        failed);
}

int main(int argc, char** argv) {
    int software = argc > 1 && strcmp(argv[1], "--software") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        printf("smoke: init FAIL %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    /* Audio needs a user gesture in a page; opening the mixer's decoders
     * without a device still proves the library links. */
    Mix_Init(MIX_INIT_OGG);
    SDL_Window* window = SDL_CreateWindow("smoke", 0, 0, W, H, 0);
    renderer = SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
    if (renderer == NULL) {
        printf("smoke: renderer FAIL %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    printf("smoke: renderer %s\n", info.name);
    emscripten_set_main_loop_arg(frame, NULL, 0, 0);
    return 0;
}
